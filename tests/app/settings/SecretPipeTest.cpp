// The pipe that hands a child its password: the child reads the line and
// then the end; a line that could block or would read as two is refused;
// the pipe's ends go with the object.
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "settings/recordplan/SecretPipe.h"

namespace {

int openDescriptors() { return QDir("/proc/self/fd").entryList(QDir::System | QDir::NoDotAndDotDot).size(); }

TEST(SecretPipe, HoldsOneLineThenTheEnd) {
  const struct {
    QByteArray line;
    bool valid;
  } cases[] = {
      {"Gate42", true},
      {"", true},
      {QByteArray(PIPE_BUF - 2, 'x'), true},
      {QByteArray(PIPE_BUF - 1, 'x'), false},  // with its line end it could block
      {"two\nlines", false},
  };
  const int before = openDescriptors();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.left(16).toStdString());
    {
      const SecretPipe pipe(c.line);
      ASSERT_EQ(pipe.isValid(), c.valid);
      if (!c.valid) {
        EXPECT_TRUE(pipe.readPath().isEmpty());
        continue;
      }
      EXPECT_TRUE(pipe.readPath().startsWith("/proc/self/fd/"));
      // What a child reads from it: no writer is left, so the read ends.
      QFile reader(pipe.readPath());
      ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
      EXPECT_EQ(reader.readAll(), c.line + '\n');
      EXPECT_TRUE(reader.atEnd());
    }
    EXPECT_EQ(openDescriptors(), before);
  }
}

}  // namespace
