// The two engines behind one set of statements: schema creation and upgrades, the order of Korean
// text, the database choice beside the program, a server that cannot be reached, and moving a school
// between the file and the server. Runs on the file by default and on PostgreSQL with the label
// "postgresql" (scripts/test.sh).
#include "cli/Cli.h"
#include "db/BufferedSet.h"
#include "db/Database.h"
#include "db/DatabaseChoice.h"
#include "db/ProgramDir.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/SchoolCopy.h"
#include "members/PersonalRecord.h"
#include "support/ServerTest.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <QTextStream>
#include <algorithm>

class TestEngines : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static QStringList column(const QString& sql)
    {
        db::Query q(sql);
        q.open();
        QStringList out;
        while (q.next())
            out << q.str(q.columnName(0));
        return out;
    }

    static qint64 countOn(const QString& address, const QString& table)
    {
        QString why;
        if (!db::openSide(address, QStringLiteral("tst_count"), &why))
            qFatal("%s", qPrintable(why));
        qint64 n = -1;
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("tst_count")));
            if (q.exec(QStringLiteral("SELECT count(*) FROM ") + table) && q.next())
                n = q.value(0).toLongLong();
        }
        db::closeSide(QStringLiteral("tst_count"));
        return n;
    }

private slots:
    void init() { m_db = std::make_unique<TestDb>(); }
    void cleanup() { m_db.reset(); }

    void schemaOnAnEmptyDatabase()
    {
        QCOMPARE(db::onServer(), servertest::onServer());
        QVERIFY(db::tableExists(QStringLiteral("T_회원")));
        QVERIFY(db::tableExists(QStringLiteral("T_금전출납마감")));
        const int divisions = db::scalar(QStringLiteral("SELECT count(*) FROM T_부별코드")).toInt();
        QVERIFY(divisions >= 15);
        // Opened again it finds its version and neither recreates nor reseeds anything.
        sqlExec("DELETE FROM T_부별코드 WHERE 부별코드 = '01'");
        const QString address = db::currentAddress();
        QString why;
        QVERIFY2(db::openDatabase(address, &why), qPrintable(why));
        QCOMPARE(db::scalar(QStringLiteral("SELECT count(*) FROM T_부별코드")).toInt(), divisions - 1);
    }

    void additiveUpgrade()
    {
        QString why;
        QVERIFY2(db::Schema::ensure({QStringLiteral("CREATE TABLE T_시험표 (코드 TEXT NOT NULL PRIMARY KEY, 이름 TEXT);\n"
                                                    "INSERT INTO T_시험표 (코드, 이름) VALUES ('01', '처음');")},
                                    &why),
                 qPrintable(why));
        sqlExec("INSERT INTO T_시험표 (코드, 이름) VALUES ('02', '둘째')");
        // A later program adds a column and an index; the rows stay, the seed does not run again.
        QVERIFY2(db::Schema::ensure({QStringLiteral("CREATE TABLE T_시험표 (코드 TEXT NOT NULL PRIMARY KEY, 이름 TEXT, 금액 INTEGER DEFAULT 0);\n"
                                                    "INSERT INTO T_시험표 (코드, 이름) VALUES ('01', '처음');\n"
                                                    "CREATE INDEX ix_시험표_이름 ON T_시험표 (이름);")},
                                    &why),
                 qPrintable(why));
        QCOMPARE(column("SELECT 코드 & ':' & 금액 FROM T_시험표 ORDER BY 코드"), (QStringList{"01:0", "02:0"}));
        sqlExec("UPDATE T_시험표 SET 금액 = 금액 + 5000 WHERE 코드 = '02'");
        QCOMPARE(db::scalar(QStringLiteral("SELECT Sum(금액) FROM T_시험표")).toLongLong(), 5000);
    }

    void koreanTextSortsByCodePoint()
    {
        // SQLite compares UTF-8 bytes (code point order); the server's text columns use COLLATE "C",
        // which does the same. A language collation would put "a" before "B" and mix the blanks.
        const QStringList names{"홍길동", "김철수", "a반", "B반", "1부", " 공백", "가나", "각", "Z"};
        sqlExec("Create Table T_순서 (이름 String(20))");
        for (const QString& n : names)
            db::run("Insert Into T_순서 Values(:이름)", {{"이름", n}});
        QStringList expected = names;
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
        QCOMPARE(column("SELECT 이름 FROM T_순서 ORDER BY 이름"), expected);
        QCOMPARE(column("SELECT TOP 1 이름 FROM T_순서 WHERE 이름 > 'a' ORDER BY 이름"), QStringList{"a반"});
        QCOMPARE(column("SELECT 회원명 FROM T_회원 ORDER BY 회원명"), QStringList());
    }

    void unreachableServerLeavesNothingOpen()
    {
        QString why;
        QVERIFY(!db::openDatabase(QStringLiteral("postgresql://tamrin@127.0.0.1:1/school"), &why));
        QVERIFY2(why.startsWith(QStringLiteral("서버의 데이터베이스에 연결할 수 없습니다: 127.0.0.1:1/school\n")), qPrintable(why));
        QVERIFY2(why.section(u'\n', 1).trimmed().size() > 5, qPrintable(why)); // the engine's reason follows
        QVERIFY(!db::connection().isOpen());
        QVERIFY(!db::onServer());
        // A password is never taken from an address.
        QVERIFY(!db::openDatabase(QStringLiteral("postgresql://tamrin:secret@127.0.0.1:1/school"), &why));
        QVERIFY2(why.contains(QStringLiteral(".pgpass")), qPrintable(why));
    }

    void listReadWhileAnotherStatementRuns()
    {
        // A screen reads a list and looks something up for each row on the same connection.
        for (int i = 1; i <= 5; ++i)
            db::run("INSERT INTO T_회원 (회원번호, 회원명) VALUES (:no, :name)",
                    {{"no", QStringLiteral("20240100%1").arg(i)}, {"name", QStringLiteral("회원%1").arg(i)}});
        db::Query list("SELECT 회원번호 FROM T_회원 ORDER BY 회원번호");
        list.open();
        QStringList seen;
        while (list.next()) {
            seen << list.str("회원번호");
            QCOMPARE(db::scalarText("SELECT count(*) FROM T_회원 WHERE 회원번호 <= :no", {{"no", seen.last()}}).toInt(), seen.size());
        }
        QCOMPARE(seen.size(), 5);
    }

    void choiceIsKeptBesideTheProgram()
    {
        QCOMPARE(DatabaseChoice::load().address(), ProgramDir::databaseFile());
        DatabaseChoice c;
        c.server = true;
        c.host = QStringLiteral("desk1");
        c.port = 5433;
        c.database = QStringLiteral("tamrin");
        c.user = QStringLiteral("front");
        QVERIFY(c.save());
        QVERIFY(QFile::exists(ProgramDir::file(QStringLiteral("Tamrin.ini"))));
        const DatabaseChoice back = DatabaseChoice::load();
        QCOMPARE(back.address(), QStringLiteral("postgresql://front@desk1:5433/tamrin"));
        QFile ini(ProgramDir::file(QStringLiteral("Tamrin.ini")));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(!ini.readAll().toLower().contains("password"));
        // A folder as host is the local socket there; the connection goes through it, not over TCP.
        c.host = QStringLiteral("/var/run/postgresql");
        QCOMPARE(c.address(), QStringLiteral("postgresql://front@localhost:5433/tamrin?host=%2Fvar%2Frun%2Fpostgresql"));
        c.database.clear();
        QVERIFY(!c.problem().isEmpty());
    }

    void secondEditOfOneMemberIsRefused()
    {
        // Two desks open the same member; the first save stands, the second is told and writes nothing.
        sqlExec("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 전화번호, 주소) VALUES ('202405001', '김철수', '03', '02-111-1111', '서울')");
        PersonalRecord front, office;
        QVERIFY(front.load(QStringLiteral("202405001")));
        QVERIFY(office.load(QStringLiteral("202405001")));
        front.setField(QStringLiteral("전화번호"), QStringLiteral("02-222-2222"));
        front.save();
        office.setField(QStringLiteral("주소"), QStringLiteral("부산"));
        try {
            office.save();
            QFAIL("the second save went through");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), db::BufferedSet::changedMessage());
        }
        QCOMPARE(column("SELECT 전화번호 & '/' & 주소 FROM T_회원"), QStringList{"02-222-2222/서울"});
        // Opened again, the office's change goes through on top of the front desk's.
        QVERIFY(office.load(QStringLiteral("202405001")));
        office.setField(QStringLiteral("주소"), QStringLiteral("부산"));
        office.save();
        QCOMPARE(column("SELECT 전화번호 & '/' & 주소 FROM T_회원"), QStringList{"02-222-2222/부산"});
    }

    void copyBetweenEnginesKeepsEveryRow()
    {
        sqlExec("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일) VALUES ('202405001', '김철수', '03', '2024-05-02')");
        sqlExec("INSERT INTO T_회원 (회원번호, 회원명, 부별코드, 입관일) VALUES ('202405002', '이영희', '12', '2024-05-03')");
        const QString here = db::currentAddress();
        const QString file = m_db->dir() + QStringLiteral("/copy.db");
        db::CopyResult r = db::copySchool(here, file);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(countOn(file, QStringLiteral("T_회원")), 2);
        QCOMPARE(countOn(file, QStringLiteral("T_부별코드")), db::scalar(QStringLiteral("SELECT count(*) FROM T_부별코드")).toLongLong());
        // Into a new database of the school's own engine, through the command line, checked after.
        const QString target = servertest::onServer() ? servertest::freshSchema() : m_db->dir() + QStringLiteral("/copy2.db");
        QString out, err;
        QTextStream o(&out), e(&err);
        QCOMPARE(cli::run({QStringLiteral("copy"), QStringLiteral("--from"), file, QStringLiteral("--to"), target}, o, e), int(cli::Ok));
        QVERIFY2(out.contains(QStringLiteral("이상이 없습니다.")), qPrintable(out + err));
        QCOMPARE(countOn(target, QStringLiteral("T_회원")), 2);
        QCOMPARE(db::currentAddress(), here); // the program's own database is open again
        // A database that already holds a school is not written over.
        r = db::copySchool(file, target);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("이미 자료가 있습니다")), qPrintable(r.error));
        QCOMPARE(countOn(target, QStringLiteral("T_회원")), 2);
    }
};

QTEST_MAIN(TestEngines)
#include "tst_engines.moc"
