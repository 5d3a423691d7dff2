/*
 * Builds the About dialog from a version record: a logo across the top, then one caption and value
 * pair per grid row. The constructor without a record takes the application's own from
 * CAppVersionInfo and delegates to the other, so both go through build. Fields that may be empty
 * decide whether their row is shown; the values are set once and not refreshed later.
 */
#include "CAboutDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "core/services/CAppVersionInfo.h"
#include "widgets/Skin.h"

namespace {
constexpr int kMinFormWidth = 316;
constexpr int kMinFormHeight = 299;
constexpr int kMaxFormWidth = 360;
constexpr int kGridSpacing = 10;
constexpr int kSideMargin = 40;
constexpr int kTopMargin = 20;
}  // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : CAboutDialog(CAppVersionInfo::Instance()->appInfo(), parent) {}

CAboutDialog::CAboutDialog(const AppVersionRecord& info, QWidget* parent)
    : CDialogWidget(parent, tr("About")) {
  setObjectName(QStringLiteral("BoxDialog_CAboutDialog"));
  build(info);
}

void CAboutDialog::build(const AppVersionRecord& info) {
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("BoxDialog"));
  box->resize(kFormWidth, kFormHeight);
  box->setMinimumSize(kMinFormWidth, kMinFormHeight);
  // The width may range from 316 to 360, while the height can shrink but not pass the form's own.
  box->setMaximumSize(kMaxFormWidth, kFormHeight);
  contentLayout()->addWidget(box);

  auto* grid = new QGridLayout(box);
  grid->setSpacing(kGridSpacing);
  grid->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kTopMargin);

  auto* logo = new QLabel(box);
  logo->setObjectName(QStringLiteral("labelLogo"));
  logo->setMinimumHeight(kLogoMinHeight);
  logo->setAlignment(Qt::AlignCenter);
  logo->setPixmap(QPixmap(skinPath() + QStringLiteral("/icons/norv.png")));
  grid->addWidget(logo, 0, 0, 1, 2);

  int row = 1;
  // Creates both labels even for a hidden row, so they can be found by object name whatever the
  // record holds. The row number advances either way; the grid gives hidden labels no room. The
  // value label is returned for callers that set more on it.
  auto addRow = [&](const char* tagName, const QString& tag, const char* valueName, const QString& value,
                    bool shown) {
    auto* caption = new QLabel(tag, box);
    caption->setObjectName(QLatin1String(tagName));
    auto* text = new QLabel(value, box);
    text->setObjectName(QLatin1String(valueName));
    grid->addWidget(caption, row, 0);
    grid->addWidget(text, row, 1);
    caption->setVisible(shown);
    text->setVisible(shown);
    ++row;
    return text;
  };

  // An invalid date becomes an empty text, which in turn hides the release date row.
  const QString date =
      info.releaseDate.isValid() ? info.releaseDate.toString(QLatin1String(kDateFormat)) : QString();
  addRow("label", tr("Name:"), "labelName", info.appName, true);
  addRow("labelVersionTag", tr("Version:"), "labelVersion", info.version, !info.version.isEmpty());
  addRow("labelReleaseDateTag", tr("Release Date:"), "labelReleaseDate", date, !date.isEmpty());
  QLabel* email = addRow("labelEmailTag", tr("Email:"), "labelEmail", info.email, !info.email.isEmpty());
  email->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The home page is outside input: escaped before it becomes a link.
  const QString escaped = info.homepage.toHtmlEscaped();
  // The single arg call fills both places, so the link's target and its visible text are the same
  // escaped address.
  const QString link =
      info.homepage.isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped);
  QLabel* home = addRow("labelHomePageTag", tr("HomePage:"), "labelHomePage", link, !info.homepage.isEmpty());
  // Set explicitly, so the label does not have to guess from the text whether it is markup.
  home->setTextFormat(Qt::RichText);
  home->setOpenExternalLinks(true);
  addRow("labelTechTag", QString(), "labelTech", info.techSupport, false);
  // row now stands one past the last pair; this empty row takes the spare height and the pairs
  // stay together at the top.
  grid->setRowStretch(row, 1);
}
