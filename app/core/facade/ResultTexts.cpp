#include "ResultTexts.h"

#include <QCoreApplication>

namespace {

// The translation context every facade text belongs to.
constexpr const char* kContext = "CGlobalLogic";

// Engine result that means "done, effective after the device restarts".
constexpr int kDoneAfterReboot = -100;

QString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

struct CodeText {
  int code;
  const char* text;
};

constexpr CodeText kErrorTexts[] = {
    {1, "Success"},
    {0, "Unknow Error"},
    {-1, "Invalid Param"},
    {-2, "Device Not Exist"},
    {-3, "Offline"},
    {-4, "Timeout"},
    {-5, "Connect Server Error!"},
    {-6, "Group Not Exist"},
    {-7, "Invalid Password"},
    {-8, "User Not Exist"},
    {-12, "Device Name Is Exist"},
    {-13, "Device IP Is Exist"},
    {-14, "Group Is Exist"},
    {-15, "No power"},
    {-25, "Function is not supported"},
    {-27, "User is Locked"},
    {-28, "In BlackList"},
    {-41, "Function is not supported"},
    {-43, "Partly saved, read the page again to see what the device holds"},
};

constexpr CodeText kUpgradeTexts[] = {
    {1, "Success"},
    {0, "Unkown error"},
    {-1, "Device is not connected"},
    {-2, "Device is not existing"},
    {-10008, "Open file error"},
    {-11804, "No enough Memory"},
    {-11805, "Invalid Format"},
    {-11806, "Update part fail"},
    {-11807, "Invalid hardware"},
    {-11808, "Invalid vendor"},
    {-11809, "Invalid compalible"},
    {-11810, "Invalid version"},
    {-11811, "Invalid wifi drive"},
};

template <size_t N>
const char* lookup(const CodeText (&table)[N], int code, const char* fallback) {
  for (const CodeText& entry : table) {
    if (entry.code == code) return entry.text;
  }
  return fallback;
}

}  // namespace

QString ResultTexts::errorString(int code) {
  if (code == kDoneAfterReboot) return tr("Success") + "," + tr("Take effect affter reboot device");
  return tr(lookup(kErrorTexts, code, "Unknow Error"));
}

QString ResultTexts::upgradeErrorString(int code) { return tr(lookup(kUpgradeTexts, code, "Unkown error")); }
