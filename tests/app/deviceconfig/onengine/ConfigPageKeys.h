// The pages and tabs the page table registers, each named by its function
// and tab path: "18" a page, "18/3" a tab, "58/3/0" a tab of a tab. The
// walks over every page check by these keys that they reached each one.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

#include "framework/ConfigPageTable.h"

class CDeviceConfigWidget;

namespace configtest {

QString pageKey(int functionId, const QVector<int>& tabs = {});

// Every page and tab of the program, built on dialog, with its row's kind;
// the tests' own container (which another test of the program may have
// registered) is none of them.
QMap<QString, ConfigPageRow::Kind> everyPageAndTab(CDeviceConfigWidget& dialog);

}  // namespace configtest
