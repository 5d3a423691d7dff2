// The maintenance pages and dialogs built here in the dark skin, each filled
// from a record, for a look at their texts on the skin's own background: the
// other tools page with its import and export, the IP camera's transfers,
// the security questions and the group dialog.
#include <QTimer>

#include "CModelManager.h"
#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "maintenance/CIPCImportAndExport.h"
#include "maintenance/COtherToolFunctionConfig.h"
#include "maintenance/CUserManagerAddGroup.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/CUserManagerSafeQuestion.h"
#include "maintenance/DeviceUserList.h"

namespace {

constexpr int kDevice = 7;

// The skin is chosen before the device is added and before a test builds its pages, so the pages
// are created with the dark skin already in use.
class MaintenanceDarkSkin : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    useSkin(QStringLiteral("dark"));
    addDevice(kDevice, 2, 0);
    announce(kDevice);
    bind(kDevice, -1);
  }
  // The record is changed in place. Its size goes along with the data, and the value takes four
  // bytes at the given offset.
  static void put(QByteArray& r, int at, int value) {
    RecordBytes::writeInt(r.data(), int(r.size()), at, 4, value);
  }
  static void text(QByteArray& r, int at, int width, const char* t) {
    RecordBytes::writeText(r.data(), int(r.size()), at, width, QString::fromLatin1(t));
  }
};

// Nothing is asserted here; the saved images are the result, to be looked at by eye.
TEST_F(MaintenanceDarkSkin, EveryPageAndTheGroupDialog) {
  // The capability is set before the questions page is built and shown.
  m_capabilities[CUserManagerSafeQuestion::kCapVerification] = 1;
  COtherToolFunctionConfig tools;
  tools.resize(895, 627);
  tools.show();
  QByteArray maintenance(COtherToolFunctionConfig::kSize, '\0');
  put(maintenance, COtherToolFunctionConfig::kRebootDay, 2);
  put(maintenance, COtherToolFunctionConfig::kDeleteDays, 30);
  // Both bytes must be set for the page to offer its automatic-upgrade switch, so that its text is
  // in the image too.
  maintenance[0] = maintenance[16] = 1;
  answer(COtherToolFunctionConfig::kType, maintenance);
  widgettest::saveOnPanel(tools, QStringLiteral("_tools"));

  CIPCImportAndExport camera;
  camera.resize(795, 516);
  camera.show();
  widgettest::saveOnPanel(camera, QStringLiteral("_camera"));

  CUserManagerSafeQuestion questions;
  questions.resize(630, 600);
  questions.show();
  QByteArray record(CUserManagerSafeQuestion::kSize, '\0');
  put(record, CUserManagerSafeQuestion::kQuestionCount, 3);
  // The texts lie kTextBytes apart. Entry 0 is the prompt to choose, and entries 1 and 2 are real
  // questions, the numbers stored below as the two chosen indexes.
  for (int i = 0; i < 3; ++i)
    text(record, CUserManagerSafeQuestion::kQuestions + i * CUserManagerSafeQuestion::kTextBytes, 256,
         i == 0   ? "Please choose a question"
         : i == 1 ? "Name of your first pet?"
                  : "Town you were born in?");
  put(record, CUserManagerSafeQuestion::kIndex1, 1);
  put(record, CUserManagerSafeQuestion::kIndex2, 2);
  text(record, CUserManagerSafeQuestion::kAnswer1, 256, "secret");
  text(record, CUserManagerSafeQuestion::kAnswer2, 256, "secret");
  put(record, CUserManagerSafeQuestion::kDelivery, 1);
  text(record, CUserManagerSafeQuestion::kEmail, 64, "admin@example.org");
  answer(CUserManagerSafeQuestion::kType, record);
  widgettest::saveOnPanel(questions, QStringLiteral("_questions"));

  namespace L = DeviceUserList;
  QByteArray list(L::kListSize, '\0');
  // The count of users comes first, then names of 32 bytes each: the first at 4, the second at 4 +
  // 32 = 36.
  put(list, 0, 2);
  text(list, 4, 32, "Monitor_01");
  text(list, 36, 32, "Replay_01");
  put(list, L::kGroupCountAt, 1);
  text(list, L::kGroupsAt + L::kGroupNameAt, 32, "admin");
  CUserManagerConfig users;
  users.show();
  answer(L::kTypeReload, list);
  // This is set up before the click because the dialog opens during it. The callback takes the
  // image and closes the dialog, without which the modal dialog would stay open.
  widgettest::whenModal([&](QWidget* modal) {
    widgettest::saveScreenshot(*modal, "_group");
    modal->close();
  });
  // The button is found by its formName property among all widgets, and click is invoked by name,
  // so the test need not know the button's class.
  for (QWidget* b : users.findChildren<QWidget*>())
    if (b->property("formName") == QLatin1String("toolButtonAddGroup")) QMetaObject::invokeMethod(b, "click");
}

}  // namespace
