/*
 * Turns a configuration type and a result code into the line a page shows. The type is looked up
 * in one of two tables, one for saves and one for reads, and the name found is joined with a
 * translated action and the facade's error text. Callers ask saveResultSilent first and build
 * saveText for the results it lets through. Nothing is stored between calls, so the language in
 * force at the call decides the wording.
 */
#include "ConfigResultTexts.h"

#include <QCoreApplication>

#include "CGlobalLogic.h"

namespace ConfigResultTexts {
namespace {

// Must equal the context written in the QT_TRANSLATE_NOOP marks below: the marks leave the plain
// text in the tables, and the translation is looked up under this context at run time.
const char* const kContext = "CConfigPageBase";

struct Name {
  int type;
  const char* text;
};

// The two tables differ on purpose of use: type 68 is "Auto Maintain" when saved and "Config" when
// read, so a new type may need a row in both.
constexpr Name kSaveNames[] = {
    {2, QT_TRANSLATE_NOOP("CConfigPageBase", "TCP/IP")},
    {3, QT_TRANSLATE_NOOP("CConfigPageBase", "DAS")},
    {4, QT_TRANSLATE_NOOP("CConfigPageBase", "Cloud")},
    {5, QT_TRANSLATE_NOOP("CConfigPageBase", "Email")},
    {7, QT_TRANSLATE_NOOP("CConfigPageBase", "FTP")},
    {8, QT_TRANSLATE_NOOP("CConfigPageBase", "DDNS")},
    {11, QT_TRANSLATE_NOOP("CConfigPageBase", "PPPoE")},
    {12, QT_TRANSLATE_NOOP("CConfigPageBase", "RTSP")},
    {32, QT_TRANSLATE_NOOP("CConfigPageBase", "SPVMN")},
    {37, QT_TRANSLATE_NOOP("CConfigPageBase", "Record Config")},
    {39, QT_TRANSLATE_NOOP("CConfigPageBase", "System")},
    {41, QT_TRANSLATE_NOOP("CConfigPageBase", "Encode")},
    {44, QT_TRANSLATE_NOOP("CConfigPageBase", "PTZ")},
    {45, QT_TRANSLATE_NOOP("CConfigPageBase", "Camera")},
    {46, QT_TRANSLATE_NOOP("CConfigPageBase", "Exception")},
    {47, QT_TRANSLATE_NOOP("CConfigPageBase", "Smart Alert")},
    {48, QT_TRANSLATE_NOOP("CConfigPageBase", "Camera Masking")},
    {49, QT_TRANSLATE_NOOP("CConfigPageBase", "Video Loss Detect")},
    {67, QT_TRANSLATE_NOOP("CConfigPageBase", "UART")},
    {68, QT_TRANSLATE_NOOP("CConfigPageBase", "Auto Maintain")},
    {76, QT_TRANSLATE_NOOP("CConfigPageBase", "Video Intelligent Analyse")},
    {302, QT_TRANSLATE_NOOP("CConfigPageBase", "Human Motion Detect")},
    {344, QT_TRANSLATE_NOOP("CConfigPageBase", "Face Detect")},
    {357, QT_TRANSLATE_NOOP("CConfigPageBase", "Reboot Camera")},
    {366, QT_TRANSLATE_NOOP("CConfigPageBase", "Import Config")},
    {368, QT_TRANSLATE_NOOP("CConfigPageBase", "Import Config")},
};

// Type 41 has no row here because readName builds its name with the channel number.
constexpr Name kReadNames[] = {
    {2, QT_TRANSLATE_NOOP("CConfigPageBase", "TCP/IP")},
    {3, QT_TRANSLATE_NOOP("CConfigPageBase", "DAS")},
    {4, QT_TRANSLATE_NOOP("CConfigPageBase", "Cloud")},
    {5, QT_TRANSLATE_NOOP("CConfigPageBase", "Email")},
    {7, QT_TRANSLATE_NOOP("CConfigPageBase", "FTP")},
    {8, QT_TRANSLATE_NOOP("CConfigPageBase", "DDNS")},
    {11, QT_TRANSLATE_NOOP("CConfigPageBase", "PPPoE")},
    {12, QT_TRANSLATE_NOOP("CConfigPageBase", "RTSP")},
    {39, QT_TRANSLATE_NOOP("CConfigPageBase", "System")},
    {44, QT_TRANSLATE_NOOP("CConfigPageBase", "PTZ")},
    {45, QT_TRANSLATE_NOOP("CConfigPageBase", "Camera")},
    {46, QT_TRANSLATE_NOOP("CConfigPageBase", "Exception")},
    {47, QT_TRANSLATE_NOOP("CConfigPageBase", "Smart Alert")},
    {48, QT_TRANSLATE_NOOP("CConfigPageBase", "Camera Masking")},
    {49, QT_TRANSLATE_NOOP("CConfigPageBase", "Video Loss Detect")},
    {54, QT_TRANSLATE_NOOP("CConfigPageBase", "User Manager")},
    {67, QT_TRANSLATE_NOOP("CConfigPageBase", "UART")},
    {68, QT_TRANSLATE_NOOP("CConfigPageBase", "Config")},
    {69, QT_TRANSLATE_NOOP("CConfigPageBase", "Export Config")},
    {76, QT_TRANSLATE_NOOP("CConfigPageBase", "Video Intelligent Analyse")},
    {302, QT_TRANSLATE_NOOP("CConfigPageBase", "Human Motion Detect")},
    {344, QT_TRANSLATE_NOOP("CConfigPageBase", "Face Detect")},
};

template <size_t N>
QString lookUp(const Name (&table)[N], int type) {
  for (const Name& name : table) {
    if (name.type == type) return QCoreApplication::translate(kContext, name.text);
  }
  // A type without a row gives an empty name, not an error.
  return {};
}

// Types whose save results go to dedicated receivers of the dialog.
constexpr int kDedicatedSaveTypes[] = {6, 10, 25, 36, 66, 69, 347, 348, 349};

QString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

}  // namespace

QString saveName(int type) { return lookUp(kSaveNames, type); }

QString readName(int type, int channel) {
  // Encode is the one type whose read name carries the channel. The stored channel is 0-based and
  // the text counts from 1, so channel 2 gives "Channel 3 Encode" untranslated; the device itself
  // (-1) is shown as channel 1.
  if (type != kTypeEncode) return lookUp(kReadNames, type);
  return QStringLiteral("%2 %1 %3")
      .arg(channel < 0 ? 1 : channel + 1)
      .arg(tr(QT_TRANSLATE_NOOP("CConfigPageBase", "Channel")),
           tr(QT_TRANSLATE_NOOP("CConfigPageBase", "Encode")));
}

bool saveResultSilent(int type, int result) {
  if (result == kResultRebootNeeded) return true;
  // The router shows its own message for a channel name that is too long, so a toast would report
  // it twice.
  if (type == kTypeOutputMode && result == kResultTooLong) return true;
  for (int dedicated : kDedicatedSaveTypes) {
    if (dedicated == type) return true;
  }
  return false;
}

QString saveText(int type, int result) {
  // For this pair a fixed sentence replaces the whole line, without type name or error text.
  if (type == kTypeRecord && result == kResultTooLong) {
    return tr(QT_TRANSLATE_NOOP("CConfigPageBase", "this time  must be greater than 0 seconds"));
  }
  // A TCP/IP save may cut the very link its answer needs, so -4 is worded as result 1. For other
  // types -4 keeps its own error text.
  const int shown = (type == kTypeTcpIp && result == kResultSavedNoAck) ? 1 : result;
  // Type 2 with result -4 becomes "TCP/IP Save Config " followed by the text of result 1; type 357
  // leaves out "Save Config", as a reboot saves nothing.
  QString text = saveName(type) + QLatin1Char(' ');
  if (type != kTypeRebootCamera)
    text += tr(QT_TRANSLATE_NOOP("CConfigPageBase", "Save Config")) + QLatin1Char(' ');
  return text + CGlobalLogic::errorString(shown);
}

QString readFailureText(int type, int result, int channel) {
  return readName(type, channel) + QLatin1Char(' ') + tr(QT_TRANSLATE_NOOP("CConfigPageBase", "Get Config")) +
         QLatin1Char(' ') + CGlobalLogic::errorString(result);
}

}  // namespace ConfigResultTexts
