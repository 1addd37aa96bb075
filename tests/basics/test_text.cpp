#include "test_main.h"
#include "text.h"

#include <QTest>

using namespace wifi_config;

class TestText : public QObject {
    Q_OBJECT

private slots:
    void trim_removes_unicode_white_space_only_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << QStringLiteral(" \t\r\n home \n") << QStringLiteral("home");
        QTest::newRow("no-break and ideographic spaces") << QStringLiteral(u"\u00A0\u3000home\u2028\u205F") << QStringLiteral("home");
        QTest::newRow("inner spaces stay") << QStringLiteral("  my home  ") << QStringLiteral("my home");
        // U+001C..U+001F are separators to some runtimes but not Unicode white space.
        QTest::newRow("information separators stay") << QStringLiteral("\x1Chome\x1F") << QStringLiteral("\x1Chome\x1F");
        QTest::newRow("zero width space stays") << QStringLiteral(u"\u200Bhome") << QStringLiteral(u"\u200Bhome");
    }
    void trim_removes_unicode_white_space_only() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(trim_whitespace(input), expected);
    }

    void case_fold_is_full_folding_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sharp s") << QStringLiteral(u"Straße") << QStringLiteral("strasse");
        QTest::newRow("ligature") << QStringLiteral(u"\uFB01ne") << QStringLiteral("fine");
        QTest::newRow("greek final sigma") << QStringLiteral(u"ΟΔΟΣ") << QStringLiteral(u"οδοσ");
        QTest::newRow("astral") << QStringLiteral(u"\U00010400") << QStringLiteral(u"\U00010428");
        QTest::newRow("empty") << QString() << QString();
    }
    void case_fold_is_full_folding() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(case_fold(input), expected);
    }

    void comparisons_ignore_case_by_full_folding() {
        QVERIFY(equal_ignoring_case(QStringLiteral(u"STRASSE"), QStringLiteral(u"straße")));
        QVERIFY(!equal_ignoring_case(QStringLiteral("home"), QStringLiteral("home ")));
        QVERIFY(contains_ignoring_case(QStringLiteral("my-rkv3ma-ap"), QStringLiteral("RKV3MA")));
        QVERIFY(!contains_ignoring_case(QStringLiteral("RKV-3MA"), QStringLiteral("RKV3MA")));
    }

    void unique_nonempty_trims_drops_and_keeps_first_order() {
        const QStringList input = {QStringLiteral(" b "), QStringLiteral("a"),  QString(), QStringLiteral("  "), QStringLiteral("b"),
                                   QStringLiteral("A"),   QStringLiteral("a\t")};
        QCOMPARE(unique_nonempty(input), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("A")}));
        QCOMPARE(unique_nonempty({}), QStringList());
    }
};

WIFI_CONFIG_TEST_APPLESS_MAIN(TestText)
#include "test_text.moc"
