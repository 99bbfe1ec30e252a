// Columns the database fills with SYSDATE follow the server clock, fixed or not.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Relogio.h"

using namespace hostdb;

namespace {

// Whole seconds only: an Oracle DATE holds no fraction, so a row's DATA can be compared with this
// value for exact equality.
const QDateTime kFixed(QDate(2026, 3, 14), QTime(9, 26, 53));

class ServerClockDefault : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = Connection::openMemory(false);
        conn->execute("CREATE TABLE VELDA.RELOGIO (ID NUMBER(10), DATA DATE DEFAULT SYSDATE)");
    }
    // The insert names only ID, which leaves DATA to its default. ID has no unique constraint, so
    // each call in a test needs an id not yet used, or the read could find an earlier row.
    QDateTime inserted(int id) {
        conn->execute(QStringLiteral("INSERT INTO VELDA.RELOGIO (ID) VALUES (%1)").arg(id));
        return conn->selectValue(QStringLiteral("SELECT DATA FROM VELDA.RELOGIO WHERE ID = %1").arg(id))
            .toDateTime();
    }
    std::shared_ptr<Connection> conn;
};

}  // namespace

TEST_F(ServerClockDefault, ADefaultSysdateTakesTheFixedClockAndAWindowOfOneDayFollowsIt) {
    conn->setServerClock(kFixed);
    EXPECT_EQ(inserted(1), kFixed);
    // A second session's insert reads the same clock.
    conn->openSecond()->execute("INSERT INTO VELDA.RELOGIO (ID) VALUES (2)");
    EXPECT_EQ(conn->selectValue("SELECT DATA FROM VELDA.RELOGIO WHERE ID = 2").toDateTime(), kFixed);

    // With the clock at 15 March 09:26:53, SYSDATE - 1 is 14 March 09:26:53, exactly the DATA of
    // both rows, and >= still counts them.
    conn->setServerClock(kFixed.addDays(1));
    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM VELDA.RELOGIO WHERE DATA >= SYSDATE - 1").toInt(), 2);
    // One second later the limit is 09:26:54 and both rows fall out.
    conn->setServerClock(kFixed.addDays(1).addSecs(1));
    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM VELDA.RELOGIO WHERE DATA >= SYSDATE - 1").toInt(), 0);
}

TEST_F(ServerClockDefault, WithoutAFixedClockADefaultSysdateIsTheComputersTime) {
    // ISO text drops the milliseconds and sorts in time order; the second of slack on each side
    // absorbs that truncation.
    const QString before = rtl::AgoraLocal().addSecs(-1).toString(Qt::ISODate);
    const QString value = inserted(3).toString(Qt::ISODate);
    const QString after = rtl::AgoraLocal().addSecs(1).toString(Qt::ISODate);
    EXPECT_GE(value, before);
    EXPECT_LE(value, after);
}

TEST_F(ServerClockDefault, SessionTimeZoneIsTheFixedOffsetForEverySessionOrTheComputersOffset) {
    conn->setServerTimeZone(QStringLiteral("-04:00"));
    EXPECT_EQ(conn->selectValue("SELECT SESSIONTIMEZONE FROM DUAL").toString(), QStringLiteral("-04:00"));
    // mid(4) cuts the four-digit year: "2026-04:00" leaves "-04:00".
    EXPECT_EQ(conn->openSecond()->selectValue("SELECT TO_CHAR(SYSDATE, 'YYYY') || SESSIONTIMEZONE X FROM DUAL").toString().mid(4),
              QStringLiteral("-04:00"));
    conn->setServerTimeZone(QString());
    const int segundos = rtl::AgoraLocal().offsetFromUtc();
    // The sign is taken apart and the digits come from the absolute value, so a negative offset
    // does not put a minus in each part: -12600 seconds gives "-", 12600 / 3600 = 3 and 210 % 60 =
    // 30, hence "-03:30".
    const QString esperado = QStringLiteral("%1%2:%3")
                                 .arg(segundos < 0 ? '-' : '+')
                                 .arg(std::abs(segundos) / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(std::abs(segundos) / 60 % 60, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(conn->selectValue("SELECT SESSIONTIMEZONE FROM DUAL").toString(), esperado);
}
