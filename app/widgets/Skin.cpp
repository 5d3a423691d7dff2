#include "Skin.h"

#include <tinyxml2.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <array>

#include "WidgetEnvironment.h"
#include "WidgetsLog.h"

namespace {

struct SkinEntry {
  SkinColorId id;
  const char* name;
};

// The colour ids in the order a load reads them. The order matters: an entry
// that is missing or no colour receives the colour of the entry before it.
constexpr std::array<SkinEntry, 36> kLoadOrder{{
    {SkinColor::StaticText, "#StaticText"},
    {SkinColor::ButtonText, "#ButtonText"},
    {SkinColor::TitleBackBegin, "#TitleBackBegin"},
    {SkinColor::TitleBackEnd, "#TitleBackEnd"},
    {SkinColor::MainTitleBackBegin, "#MainTitleBackBegin"},
    {SkinColor::MainTitleBackEnd, "#MainTitleBackEnd"},
    {SkinColor::LoginBack, "#LoginBack"},
    {SkinColor::VideoWidgetSelected, "#VideoWidgetSelected"},
    {SkinColor::VideoWidgetUnSelected, "#VideoWidgetUnSelected"},
    {SkinColor::Border, "#Border"},
    {SkinColor::DarkBorder, "#DarkBorder"},
    {SkinColor::TitleTextColor, "#TitleTextColor"},
    {SkinColor::RecordMannal, "#RecordMannal"},
    {SkinColor::RecordKey, "#RecordKey"},
    {SkinColor::RecordCustom, "#RecordCustom"},
    {SkinColor::RecordRegular, "#RecordRegular"},
    {SkinColor::RecordMotion, "#RecordMotion"},
    {SkinColor::RecordIOAlarm, "#RecordIOAlarm"},
    {SkinColor::LoginTitleBackBegin, "#LoginTitleBackBegin"},
    {SkinColor::LoginTitleBackEnd, "#LoginTitleBackEnd"},
    {SkinColor::LoginTitlePartBack, "#LoginTitlePartBack"},
    {SkinColor::RecordPanWeekDaytTimeBack, "#RecordPanWeekDaytTimeBack"},
    {SkinColor::WizardBack, "#WizardBack"},
    {SkinColor::MainBack, "#MainBack"},
    {SkinColor::BoxDialogTitleBackBegin, "#BoxDialogTitleBackBegin"},
    {SkinColor::BoxDialogTitleBackEnd, "#BoxDialogTitleBackEnd"},
    {SkinColor::BoxDialogTitlePartBack, "#BoxDialogTitlePartBack"},
    {SkinColor::BoxDialogBack, "#BoxDialogBack"},
    {SkinColor::BoxDialogTitleText, "#BoxDialogTitleText"},
    {SkinColor::MessageBoxBack, "#MessageBoxBack"},
    {SkinColor::TVWallSceneBack, "#TVWallSceneBack"},
    {SkinColor::PlayBackTimeBack, "#PlayBackTimeBack"},
    {SkinColor::MotionDetectAreaBack, "#MotionDetectAreaBack"},
    {SkinColor::FancyMessageBoxTitleTextColor, "#FancyMessageBoxTitleTextColor"},
    {SkinColor::FancyMessageBoxTitleBackBegin, "#FancyMessageBoxTitleBackBegin"},
    {SkinColor::FancyMessageBoxTitleBackEnd, "#FancyMessageBoxTitleBackEnd"},
}};

const QColor kFallbackColour(Qt::darkBlue);  // #000080
const QString kSkinPathMark = QStringLiteral("@skinpath");
constexpr int kHashFormLength = 7;  // "#RRGGBB"
constexpr int kFunctionParts = 3;   // rgb(r,g,b)
constexpr unsigned kMaxComponent = 255;

// Process-wide skin state; filled by loadSkin, never cleared.
struct SkinState {
  QString folder;
  QMap<QString, QString> values;  // ordered by name: the style sheet's substitution order
  QMap<SkinColorId, QColor> colours;
};

SkinState& state() {
  static SkinState skin;
  return skin;
}

int hexComponent(const QString& text, int at) {
  bool ok = false;
  const int value = text.mid(at, 2).toInt(&ok, 16);
  return ok ? value : 0;
}

const tinyxml2::XMLElement* colourList(const tinyxml2::XMLDocument& document) {
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  if (!root) return nullptr;
  if (const auto* list = root->FirstChildElement("Color")) return list;
  return root->NextSiblingElement("Color");
}

// The palette the application had before a skin was first applied, so a
// second skin starts from it rather than from the first skin's colours.
const QPalette& startingPalette() {
  static const QPalette palette = QApplication::palette();
  return palette;
}

// The colour a skin entry names, or an invalid colour when it names none.
QColor entryColour(const char* name) {
  QColor colour;
  parseSkinColor(state().values.value(QString::fromLatin1(name)), colour);
  return colour;
}

void setRoles(QPalette& palette, std::initializer_list<QPalette::ColorRole> roles, const QColor& colour) {
  if (!colour.isValid()) return;
  for (const QPalette::ColorRole role : roles) palette.setColor(role, colour);
}

}  // namespace

// Pulls the compiled-in images out of their static library; outside any
// namespace, as Q_INIT_RESOURCE declares a global function.
static void ensureResources() {
  static const bool initialised = [] {
    Q_INIT_RESOURCE(resources);
    return true;
  }();
  (void)initialised;
}

void loadSkin() {
  SkinState& skin = state();
  const WidgetEnvironment& environment = WidgetEnvironment::current();
  skin.folder = environment.applicationFolder() + QStringLiteral("/skin/") + environment.theme();

  const QString file = skin.folder + QStringLiteral("/skin.xml");
  tinyxml2::XMLDocument document;
  if (document.LoadFile(QFile::encodeName(file).constData()) != tinyxml2::XML_SUCCESS) {
    qCWarning(lcWidgets) << "loadSkin: cannot read" << file;
    return;
  }
  const tinyxml2::XMLElement* list = colourList(document);
  if (!list) {
    qCWarning(lcWidgets) << "loadSkin: no Color list in" << file;
    return;
  }
  for (const auto* item = list->FirstChildElement(); item; item = item->NextSiblingElement()) {
    const char* name = item->Attribute("name");
    const char* value = item->Attribute("value");
    if (name && value) skin.values.insert(QString::fromLatin1(name), QString::fromLatin1(value));
  }

  QColor carried;  // invalid until the first entry that is a colour
  for (const SkinEntry& entry : kLoadOrder) {
    parseSkinColor(skin.values.value(QString::fromLatin1(entry.name)), carried);
    skin.colours.insert(entry.id, carried);
  }
}

QString skinPath() { return state().folder; }

QIcon skinIcon(const QString& relativePath) {
  // Keyed by the whole path, so another skin folder gets its own pictures;
  // kept to the end of the process, as pictures must not be freed after the
  // application object.
  static auto* icons = new QHash<QString, QIcon>;
  const QString path = skinPath() + relativePath;
  auto found = icons->constFind(path);
  if (found == icons->constEnd()) found = icons->insert(path, QIcon(path));
  return *found;
}

void resetSkin() { state() = SkinState{}; }

QColor skinColor(SkinColorId id) {
  const auto& colours = state().colours;
  const auto found = colours.constFind(id);
  if (found == colours.constEnd() || !found->isValid()) return kFallbackColour;
  return *found;
}

QColor titleTextColor() { return skinColor(SkinColor::TitleTextColor); }

void parseSkinColor(const QString& text, QColor& colour) {
  const QString trimmed = text.trimmed();
  if (trimmed.size() == kHashFormLength && trimmed.startsWith(QLatin1Char('#'))) {
    colour = QColor(hexComponent(trimmed, 1), hexComponent(trimmed, 3), hexComponent(trimmed, 5));
    return;
  }
  if (trimmed.left(3).compare(QLatin1String("rgb"), Qt::CaseInsensitive) != 0) return;
  QString inner = trimmed;
  inner.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  const QStringList parts = inner.mid(3).split(QLatin1Char(','));
  if (parts.size() != kFunctionParts) return;
  unsigned components[kFunctionParts];
  for (int i = 0; i < kFunctionParts; ++i) {
    bool ok = false;
    components[i] = parts[i].toUInt(&ok);
    if (!ok) components[i] = 0;
    if (components[i] > kMaxComponent) {
      colour = QColor();  // out of range: the entry holds no colour
      return;
    }
  }
  colour = QColor(int(components[0]), int(components[1]), int(components[2]));
}

void applySkinToStyleSheet(QString& styleSheet) {
  const SkinState& skin = state();
  for (auto it = skin.values.constBegin(); it != skin.values.constEnd(); ++it)
    styleSheet.replace(it.key(), it.value(), Qt::CaseSensitive);
  styleSheet.replace(kSkinPathMark, skin.folder);
}

QString skinStyleSheetPath() {
  const QString own = skinPath() + QStringLiteral("/style.ss");
  return QFileInfo::exists(own) ? own : QDir::cleanPath(skinPath() + QStringLiteral("/../style.ss"));
}

QString skinStyleSheet() {
  QFile file(skinStyleSheetPath());
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcWidgets) << "skinStyleSheet: cannot read" << file.fileName();
    return {};
  }
  QString text = QString::fromLatin1(file.readAll());
  applySkinToStyleSheet(text);
  return text;
}

// role in colour while enabled and in lockedColour while disabled.
void setRoleByState(QPalette& palette, QPalette::ColorRole role, const QColor& colour,
                    const QColor& lockedColour) {
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    if (colour.isValid()) palette.setColor(group, role, colour);
  if (lockedColour.isValid()) palette.setColor(QPalette::Disabled, role, lockedColour);
}

QPalette skinPalette(const QPalette& base) {
  QPalette palette = base;
  setRoles(palette, {QPalette::Light, QPalette::Midlight}, entryColour("#Border"));
  setRoles(palette, {QPalette::Mid, QPalette::Dark, QPalette::Shadow}, entryColour("#DarkBorder"));
  // What the style draws in the fields' colours where no rule reaches (a
  // ticked check box, whose mark the style keeps) takes the skin's fields:
  // the plain style's white box stood out in a dark skin.
  setRoleByState(palette, QPalette::Base, entryColour("#InputBack"), entryColour("#PanelBack"));
  setRoleByState(palette, QPalette::Text, entryColour("#InputText"), entryColour("#DisabledText"));
  return palette;
}

void applySkinToApplication() {
  QApplication::setPalette(skinPalette(startingPalette()));
  qApp->setStyleSheet(skinStyleSheet());
}

void clearSkinFromApplication() {
  qApp->setStyleSheet(QString());
  QApplication::setPalette(startingPalette());
}

QIcon resourceIcon(const QString& fileName) {
  ensureResources();
  for (const char* folder : {":/Resources/images/", ":/Resources/images/win/"}) {
    const QString path = QLatin1String(folder) + fileName;
    if (QFile::exists(path)) return QIcon(path);
  }
  return {};
}
