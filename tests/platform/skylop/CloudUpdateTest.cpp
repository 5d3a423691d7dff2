// The update test against the local HTTPS server: the question it sends, the
// answer fields, texts cut into their fields, answers refused, and the update
// service kept apart from the account service.
#include <QStringDecoder>

#include "CloudTestBase.h"

namespace skylop_test {
namespace {

using kelmtest::TestResponse;

constexpr const char* kPath = "/v1/update/test";

// The decoded text is thrown away, as only the decoder's error state is of interest.
bool validUtf8(const char* text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  (void)decoder.decode(QByteArrayView(text, static_cast<qsizetype>(strlen(text))));
  return !decoder.hasError();
}

class CloudUpdateTest : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    setField(m_query.version, "2.1.0");
    setField(m_query.kind, "1");
    setField(m_query.buildDate, "2015-06-23-15");
    // The reply starts out filled with a non-zero pattern, so zeros found after a call were
    // written by that call and were not there before.
    std::memset(m_reply.get(), 0xAB, sizeof(JorixUpdateReply));
  }

  // Sends m_query as it stands at that moment and reports the full size of the reply, so a test
  // can change the query first.
  int testUpdate() {
    return JorixCloudClient_TestUpdate(&m_query, m_reply.get(), sizeof(JorixUpdateReply),
                                       JORIX_CLOUD_UPDATE_MODE_CHECK);
  }

  // Sets the service's answer and asks at once; the outcome is then in the return value and in
  // m_reply.
  int answer(const QByteArray& body) {
    m_server.setResponse(kPath, TestResponse::json(body));
    return testUpdate();
  }

  // Looks at every byte of the struct and not only at the first of each text, so remains behind a
  // terminating zero are found as well.
  bool replyIsZero() const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_reply.get());
    return std::all_of(bytes, bytes + sizeof(JorixUpdateReply), [](unsigned char b) { return b == 0; });
  }

  JorixUpdateQuery m_query{};
  // The struct is large, with room for 69,595 bytes of text in notes alone, and lives on the heap.
  std::unique_ptr<JorixUpdateReply> m_reply = std::make_unique<JorixUpdateReply>();
};

// Made of hex digits only, since a checksum with other characters gets the whole answer refused.
const QByteArray kChecksum = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

TEST_F(CloudUpdateTest, NewerVersionFillsEveryField) {
  // In a raw string the \n in notes stays a backslash and an n, which is the JSON escape. The
  // client must turn it into a real line break, and that is what the check of notes expects.
  const QByteArray body =
      R"({"code":1,"available":true,"version":"2.2.0","name":"Norvdesk 2.2",)"
      R"("description":"Faster playback","url":"https://updates.example.org/n-2.2.0.tar",)"
      R"("checksum":")" +
      kChecksum + R"(","notes":"Line one\nLine two"})";
  ASSERT_EQ(answer(body), JORIX_CLOUD_OK);
  EXPECT_EQ(m_reply->result, 1);
  EXPECT_STREQ(m_reply->version, "2.2.0");
  EXPECT_STREQ(m_reply->name, "Norvdesk 2.2");
  EXPECT_STREQ(m_reply->description, "Faster playback");
  EXPECT_STREQ(m_reply->url, "https://updates.example.org/n-2.2.0.tar");
  EXPECT_EQ(QByteArray(m_reply->checksum), kChecksum);
  EXPECT_STREQ(m_reply->notes, "Line one\nLine two");

  const std::vector<kelmtest::ReceivedRequest> requests = m_server.requests();
  // Fatal, because the lines below index the first element.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, kPath);
  const QJsonObject question = jsonBody(requests[0]);
  EXPECT_EQ(question.value("version").toString(), "2.1.0");
  EXPECT_EQ(question.value("kind").toString(), "1");
  EXPECT_EQ(question.value("buildDate").toString(), "2015-06-23-15");
  EXPECT_EQ(question.value("mode").toInt(), JORIX_CLOUD_UPDATE_MODE_CHECK);
}

TEST_F(CloudUpdateTest, NoNewerVersionLeavesTheTextsEmpty) {
  // Members beside "available": false are not read.
  ASSERT_EQ(answer(R"({"code":1,"available":false,"version":42})"), JORIX_CLOUD_OK);
  EXPECT_TRUE(replyIsZero()) << "result 0 and every text empty";
}

TEST_F(CloudUpdateTest, LongTextsAreCutOnCharacterBoundaries) {
  const QString name = QString(200, QChar(0x00E9));               // two bytes each in UTF-8
  // With these notes the answer exceeds 90,000 bytes, far more than the 16 KiB the account calls
  // read, so the update call has to allow larger answers.
  const QString notes = QString(30000, QChar(0x20AC));            // three bytes each: 90,000 bytes
  const QString description = "a" + QString(700, QChar(0x00E9));  // odd start shifts the cut
  const QJsonObject o{{"code", 1},    {"available", true},          {"version", "3.0"},
                      {"name", name}, {"description", description}, {"notes", notes}};
  ASSERT_EQ(answer(QJsonDocument(o).toJson(QJsonDocument::Compact)), JORIX_CLOUD_OK);
  // 127 bytes are free beside the terminating zero. A 64th character would need bytes 127 and 128,
  // so the cut falls back to 126.
  EXPECT_EQ(strlen(m_reply->name), 126u);  // 63 whole characters in 127 bytes
  // One byte for the "a" and 511 characters of two bytes each make 1,023, which fills the space
  // exactly. Without the odd start the cut would fall at 1,022.
  EXPECT_EQ(strlen(m_reply->description), 1023u);
  // 23,198 characters of three bytes make 69,594. The one byte left over cannot hold another
  // character and stays unused.
  EXPECT_EQ(strlen(m_reply->notes), 69594u);  // 23,198 whole characters in 69,595 bytes
  for (const char* text : {m_reply->name, m_reply->description, m_reply->notes}) EXPECT_TRUE(validUtf8(text));
  // The kept text must be an unchanged beginning of the original. Half a character at its end
  // would decode to a replacement character and break the match.
  EXPECT_TRUE(name.startsWith(QString::fromUtf8(m_reply->name)));
  EXPECT_TRUE(notes.startsWith(QString::fromUtf8(m_reply->notes)));
  EXPECT_EQ(m_reply->description[sizeof(m_reply->description) - 1], '\0');
}

TEST_F(CloudUpdateTest, AnswersOutsideTheInterfaceAreRefused) {
  // Version and URL are refused when they do not fit, unlike name, description and notes, which
  // are cut. The URL below comes to 1,120 bytes.
  const QByteArray longVersion(40, '9');
  const QByteArray longUrl = "https://example.org/" + QByteArray(1100, 'a');
  // In the rows about a single member the rest of the answer is acceptable, so that member causes
  // the refusal. Name and version must be present as texts with content; the other texts may be
  // missing, but not of the wrong type.
  const struct {
    const char* name;
    QByteArray body;
    int expected;
  } cases[] = {
      {"available missing", R"({"code":1})", JORIX_CLOUD_ERR_BAD_ANSWER},
      {"available as text", R"({"code":1,"available":"yes","version":"3","name":"n"})",
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"available as number", R"({"code":1,"available":1,"version":"3","name":"n"})",
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"version missing", R"({"code":1,"available":true,"name":"n"})", JORIX_CLOUD_ERR_BAD_ANSWER},
      {"version a number", R"({"code":1,"available":true,"version":3,"name":"n"})",
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"version longer than its field",
       R"({"code":1,"available":true,"name":"n","version":")" + longVersion + "\"}",
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"name empty", R"({"code":1,"available":true,"version":"3","name":""})", JORIX_CLOUD_ERR_BAD_ANSWER},
      {"notes an array", R"({"code":1,"available":true,"version":"3","name":"n","notes":[]})",
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"plain http url", R"({"code":1,"available":true,"version":"3","name":"n","url":"http://x.org/p"})",
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"url longer than its field",
       R"({"code":1,"available":true,"version":"3","name":"n","url":")" + longUrl + "\"}",
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"checksum not hex", R"({"code":1,"available":true,"version":"3","name":"n","checksum":"xyz"})",
       JORIX_CLOUD_ERR_BAD_ANSWER},
      {"service refuses", R"({"code":-42,"msg":"unknown product"})", JORIX_CLOUD_ERR_REFUSED},
      {"code missing", R"({"available":false})", JORIX_CLOUD_ERR_BAD_ANSWER},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(answer(c.body), c.expected) << c.name;
    // Some rows fail only after good members such as version and name, so this also checks that no
    // half-filled reply is handed back.
    EXPECT_TRUE(replyIsZero()) << c.name << ": nothing of a refused answer is kept";
  }
  // A member given as null counts as absent.
  EXPECT_EQ(answer(R"({"code":1,"available":true,"version":"3","name":"n","url":null,"notes":null})"),
            JORIX_CLOUD_OK);
  // The reply was zero after the refused answers, so a result of 1 shows that this answer was
  // really taken over.
  EXPECT_EQ(m_reply->result, 1);
}

TEST_F(CloudUpdateTest, BadArgumentsNeverReachTheService) {
  // Zeroed and never filled in, which makes its version the empty text.
  JorixUpdateQuery noVersion{};
  const struct {
    const char* name;
    const JorixUpdateQuery* query;
    // The caller states how much room the reply has. One byte less than the struct is the smallest
    // shortfall, and it must already be refused.
    uint32_t replySize;
    int mode;
  } cases[] = {
      {"null query", nullptr, sizeof(JorixUpdateReply), JORIX_CLOUD_UPDATE_MODE_CHECK},
      {"empty version", &noVersion, sizeof(JorixUpdateReply), JORIX_CLOUD_UPDATE_MODE_CHECK},
      {"reply too small", &m_query, sizeof(JorixUpdateReply) - 1, JORIX_CLOUD_UPDATE_MODE_CHECK},
      {"unknown mode", &m_query, sizeof(JorixUpdateReply), 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JorixCloudClient_TestUpdate(c.query, m_reply.get(), c.replySize, c.mode), JORIX_CLOUD_ERR_PARAM)
        << c.name;
  // Tested apart from the table, because every row there passes the real reply.
  EXPECT_EQ(JorixCloudClient_TestUpdate(&m_query, nullptr, sizeof(JorixUpdateReply), 1),
            JORIX_CLOUD_ERR_PARAM);
  EXPECT_EQ(m_server.connectionCount(), 0);
}

TEST_F(CloudUpdateTest, UpdateServiceIsSetApartFromTheAccountService) {
  m_server.setResponse("/v1/device/add", TestResponse::json(R"({"code":1})"));
  m_server.setResponse(kPath, TestResponse::json(R"({"code":1,"available":false})"));
  // A null host is a valid setting that clears the service, so it returns OK and the failure shows
  // only in the next call.
  ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_UPDATE, nullptr, 0, 0), JORIX_CLOUD_OK);
  EXPECT_EQ(testUpdate(), JORIX_CLOUD_ERR_NETWORK);
  EXPECT_EQ(addDevice(), JORIX_CLOUD_OK) << "the account service keeps its host";

  ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, nullptr, 0, 0), JORIX_CLOUD_OK);
  // Restores both services, so the next line can clear the account service alone. This is the
  // first half in reverse: the update call must go on working while the account call fails.
  pointAt(m_server, kGenerousTimeoutMs);
  ASSERT_EQ(JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, "", 0, 0), JORIX_CLOUD_OK);
  EXPECT_EQ(testUpdate(), JORIX_CLOUD_OK) << "the update service keeps its host";
  EXPECT_EQ(addDevice(), JORIX_CLOUD_ERR_NETWORK);
}

}  // namespace
}  // namespace skylop_test
