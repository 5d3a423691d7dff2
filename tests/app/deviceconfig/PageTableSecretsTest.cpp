// Every account, password and key field of every page in the page table, on
// the fake engine: a text that does not fit its field whole (a password of
// three-byte characters that the edit lets through) is refused with
// "Invalid value: <field>" and nothing is sent, whether or not the page's
// table asked for it, so no page can send a name or secret other than the
// one typed.
#include <QLineEdit>
#include <QRegularExpression>
#include <memory>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/FieldCaption.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"
#include "framework/ConfigPageTable.h"
#include "network/CNetDDNSConfig.h"

namespace configtest {
namespace {

// A field a name, account or secret is typed into: its edit hides what is
// typed, or its name says what it holds.
bool holdsCredential(const BoundField& field, const QWidget* widget) {
  if (field.kind != FieldKind::Text || field.readOnly) return false;
  const auto* edit = qobject_cast<const QLineEdit*>(widget);
  if (edit && edit->echoMode() != QLineEdit::Normal) return true;
  static const QRegularExpression named(QStringLiteral("user|account|passw|pwd|key|answer"),
                                        QRegularExpression::CaseInsensitiveOption);
  return named.match(QLatin1String(field.widget)).hasMatch();
}

// The record a device sends for a page of type: zeros, with a DDNS type
// listed so its entry's account can be edited.
QByteArray deviceRecord(int type, int size) {
  QByteArray r(size, '\0');
  if (type == CNetDDNSConfig::kType && size == CNetDDNSConfig::kSize) {
    RecordBytes::writeInt(r.data(), size, CNetDDNSConfig::kTypeCount, 4, 1);
    r.replace(CNetDDNSConfig::kTypeNames, 4, "Oray");
  }
  return r;
}

class PageTableSecretsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0, 2);
    registerConfigPages(ConfigPageTable::instance());
  }
};

TEST_F(PageTableSecretsTest, ANameOrSecretThatDoesNotFitIsRefusedAndNothingIsSent) {
  QStringList checked;
  for (const ConfigPageRow& row : ConfigPageTable::instance().rows()) {
    if (row.container || !row.factory || row.type < 0) continue;
    // Device pages read for the device itself, channel pages for channel 0.
    for (const int channel : {-1, 0}) {
      bind(7, channel);
      std::unique_ptr<QWidget> widget(buildConfigPage(row, nullptr));
      auto* page = qobject_cast<CConfigPageBase*>(widget.get());
      if (!page || !page->binder() || page->rowKind() == ConfigPageRow::ReadOnly) break;
      QVector<const BoundField*> fields;
      for (const BoundGroup& group : page->binder()->table().groups)
        for (const BoundField& field : group.fields)
          if (holdsCredential(field, ConfigRecordBinder::findNamed(page, field.widget))) fields << &field;
      if (fields.isEmpty()) break;
      page->resize(700, 560);
      page->show();
      answer(row.type, deviceRecord(row.type, row.size));
      const QVector<QWidget*> writable = page->binder()->writableWidgets();
      bool allWritable = true;
      for (const BoundField* field : fields) {
        auto* edit = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, field->widget));
        if (!edit || !writable.contains(edit)) {
          allWritable = false;
          continue;
        }
        const QString name = QStringLiteral("%1.%2").arg(QLatin1String(page->metaObject()->className()),
                                                         QLatin1String(field->widget));
        SCOPED_TRACE(name.toStdString());
        // Characters of three bytes, as many as the edit takes up to the
        // field's width: more bytes than the field holds.
        const int characters = std::min(edit->maxLength(), field->width);
        const QString typed(characters, QChar(0x20ac));
        ASSERT_GT(typed.toUtf8().size(), field->width);
        const QString before = edit->text();
        edit->setText(typed);
        ASSERT_EQ(edit->text(), typed);
        const size_t sent = callCount("SetDeviceConfig(");
        clearToast();
        page->onSaveConfig();
        EXPECT_EQ(callCount("SetDeviceConfig("), sent);
        EXPECT_EQ(toast(), QStringLiteral("Invalid value: %1").arg(FieldCaption::of(edit)));
        EXPECT_TRUE(page->isEnabled());
        edit->setText(before);
        checked << name;
      }
      if (allWritable) break;
      // Not all of them apply on the device itself: a channel's page.
      EXPECT_EQ(channel, -1) << page->metaObject()->className() << " has a name or secret no binding edits";
    }
  }
  // The tabs the faults were found on are among those checked.
  for (const char* known : {"CNetDASConfig.lineEditPassword", "CNet3GConfig.lineEditPassWord",
                            "CNetARSPConfig.lineEditFtpUser", "CNetDDNSConfig.lineEditPassword",
                            "CNetDomainServerSetConfig.lineEditUserName", "CNetEmailConfig.lineEditPassword",
                            "CNetFTPConfig.lineEditUserName", "CNetLocalSDKPlatformConfig.lineEditPassWord",
                            "CNetWifiConfig.lineEditPPPoEPassWord", "CNetSPVMNConfig.lineEditRegPasswd"})
    EXPECT_TRUE(checked.contains(QLatin1String(known))) << known;
}

}  // namespace
}  // namespace configtest
