// devicesim's password restore: the scripted abilities and questions, the
// checks that must pass before a new password is taken, the password setter's
// answer, and QR codes that a real decoder reads as the device's texts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "QrRead.h"
#include "RestoreProcedure.h"
#include "kelmbase/JsonReader.h"

namespace {

using devicesim::RestoreProcedure;

Json::Value json(const char* text) {
  Json::Value v;
  EXPECT_TRUE(kelmbase::parseJson(text, v)) << text;
  return v;
}

// The picture of a matrix text, four pixels a module, with a quiet zone.
QImage draw(int size, const std::string& code) {
  const int scale = 4, quiet = 4;
  QImage image((size + 2 * quiet) * scale, (size + 2 * quiet) * scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int n = 0; n < size * size; ++n) {
    const std::string digits = code.substr(2 + 8 * size_t(n / 32), 8);
    const uint32_t word = uint32_t(std::stoul(digits, nullptr, 16));
    if (word >> (n % 32) & 1)
      painter.fillRect((n % size + quiet) * scale, (n / size + quiet) * scale, scale, scale, Qt::black);
  }
  return image;
}

TEST(RestoreProcedureTest, QrCodesAreRealSymbols) {
  if (!qrread::available()) GTEST_SKIP() << "zbarimg missing: scripts/install-deps.sh installs zbar-tools";
  RestoreProcedure restore("SIM-7");
  for (const char* command : {"GetVerifyQRCode", "GetAppQRCode", "GetIOSAppQRCode"}) {
    const Json::Value doc = restore.answer(command, "", {});
    const Json::Value& body = doc[std::string(command).substr(3)];
    const int size = body["size"].asInt();
    const std::string code = body["code"].asString();
    EXPECT_EQ(doc["Ret"].asInt(), 100);
    ASSERT_TRUE(size >= 21 && (size - 17) % 4 == 0) << size;
    ASSERT_EQ(code.size(), 2 + 8 * size_t((size * size + 31) / 32));
    EXPECT_EQ(code.substr(0, 2), "0x");
    EXPECT_EQ(qrread::decode(draw(size, code)).toStdString(), restore.codeText(command));
    EXPECT_EQ(restore.codeText(command), std::string("devicesim:SIM-7:") + command);
  }
  std::string error;
  ASSERT_TRUE(restore.script(json(R"({"iosApp": false})"), error));
  EXPECT_EQ(restore.answer("GetIOSAppQRCode", "", {})["IOSAppQRCode"]["size"].asInt(), 0);
}

TEST(RestoreProcedureTest, ANewPasswordNeedsAPassedCheck) {
  RestoreProcedure restore("SIM-7");
  std::vector<std::pair<std::string, std::string>> set;
  auto setter = [&](const std::string& user, const std::string& password) {
    set.emplace_back(user, password);
    return user == "admin" ? 100 : 205;
  };
  struct Step {
    const char* command;
    const char* parameter;
    int ret;
  };
  const Step steps[] = {
      {"SetNewPassword", R"({"UserName":"admin","NewPassword": "x"})", 220},
      {"CheckSafetyAnswer", R"({"Answer": ["Rex", "rome"]})", 220},
      {"CheckSafetyAnswer", R"({"Answer": "Rex"})", 220},
      {"CheckSafetyAnswer", "not json", 220},
      {"SetNewPassword", R"({"UserName":"admin","NewPassword": "x"})", 220},
      {"CheckSafetyAnswer", R"({"Answer": ["Rex", "Rome"]})", 100},
      {"SetNewPassword", R"({"UserName":"nobody","NewPassword": "x"})", 205},
      {"SetNewPassword", R"({"UserName":"admin","NewPassword": 5})", 103},
      {"SetNewPassword", R"({"UserName":"admin","NewPassword": "n3w"})", 100},
      {"SetNewPassword", R"({"UserName":"admin","NewPassword": "again"})", 220},
      {"CheckVerifyCode", R"({"VerifyCode": "000000"})", 222},
      {"CheckVerifyCode", R"({"VerifyCode": "731946"})", 100},
      {"SetNewPassword", R"({"UserName":"admin","NewPassword": ""})", 100},
      {"SetLanguage", R"({"Language": "en_us"})", 100},
      {"Unheard", "", 607},
  };
  for (const Step& s : steps)
    EXPECT_EQ(restore.answer(s.command, s.parameter, setter)["Ret"].asInt(), s.ret)
        << s.command << " " << s.parameter;
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"nobody", "x"}, {"admin", "n3w"}, {"admin", ""}};
  EXPECT_EQ(set, expected);
}

TEST(RestoreProcedureTest, ScriptsChangeWhatTheDeviceOffers) {
  RestoreProcedure restore("SIM-7");
  std::string error;
  ASSERT_TRUE(restore.script(json(R"({"question": 0, "verifyQRCode": 1, "setResetUser": 1,
      "questions": ["Q1?", "Q2?"], "answers": ["a", "b"], "verifyCode": "42"})"),
                             error));
  const Json::Value ability = restore.answer("GetSafetyAbility", "", {})["GetSafetyAbility"];
  EXPECT_EQ(ability["Question"].asInt(), 0);
  EXPECT_EQ(ability["SetResetUser"].asInt(), 1);
  EXPECT_EQ(restore.answer("GetSafetyQuestion", "", {})["GetSafetyQuestion"]["Question"][1].asString(),
            "Q2?");
  EXPECT_EQ(restore.answer("CheckSafetyAnswer", R"({"Answer": ["a", "b"]})", {})["Ret"].asInt(), 100);
  EXPECT_EQ(restore.answer("CheckVerifyCode", R"({"VerifyCode": "42"})", {})["Ret"].asInt(), 100);

  const char* refused[] = {R"({"question": "1"})",   R"({"questions": ["only one"]})",
                           R"({"answers": [1, 2]})", R"({"verifyCode": 5})",
                           R"({"iosApp": 1})",       "[1]"};
  for (const char* script : refused) {
    error.clear();
    EXPECT_FALSE(restore.script(json(script), error)) << script;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(restore.answer("GetSafetyAbility", "", {})["GetSafetyAbility"]["Question"].asInt(), 0)
      << "a refused script changes nothing";
}

}  // namespace
