#include "test_main.h"
#include "web_ui/html_entities.h"

#include <QTest>

#include <algorithm>

using namespace wifi_config;

class TestHtmlEntities : public QObject {
    Q_OBJECT

private slots:
    void the_table_is_complete_and_searchable() {
        const auto& table = html_entities_detail::named_references;
        QCOMPARE(table.size(), std::size_t{2231});
        // Looks for two neighbours that are not strictly ascending, so it catches a duplicate name
        // as well as a misplaced one. A binary search by name depends on this order.
        QVERIFY(std::adjacent_find(table.begin(), table.end(), [](const auto& a, const auto& b) { return !(a.name < b.name); }) ==
                table.end());
        const auto legacy = std::count_if(table.begin(), table.end(), [](const auto& e) { return !e.name.ends_with(';'); });
        QCOMPARE(legacy, 106);
    }

    void decodes_by_the_html5_rules_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain text") << QStringLiteral("no references") << QStringLiteral("no references");
        QTest::newRow("named") << QStringLiteral("a &amp; b &lt;c&gt;") << QStringLiteral("a & b <c>");
        QTest::newRow("double encoded decodes once") << QStringLiteral("&amp;amp;") << QStringLiteral("&amp;");
        QTest::newRow("legacy without semicolon") << QStringLiteral("&copy 2024 &AMP") << QStringLiteral(u"© 2024 &");
        // No reference is called notit, so the longest legacy name at the start, not, is replaced
        // and the letters after it stay as text.
        QTest::newRow("legacy prefix before letters") << QStringLiteral("&notit;") << QStringLiteral(u"¬it;");
        QTest::newRow("longest name wins") << QStringLiteral("&notin;") << QStringLiteral(u"∉");
        QTest::newRow("legacy before letters, no semicolon") << QStringLiteral("&ampx") << QStringLiteral("&x");
        QTest::newRow("non-legacy without semicolon stays") << QStringLiteral("&hellip") << QStringLiteral("&hellip");
        QTest::newRow("non-legacy with semicolon") << QStringLiteral("&hellip;") << QStringLiteral(u"…");
        QTest::newRow("unknown name stays") << QStringLiteral("&bogus; &") << QStringLiteral("&bogus; &");
        QTest::newRow("case matters") << QStringLiteral("&Hellip;") << QStringLiteral("&Hellip;");
        QTest::newRow("two code points") << QStringLiteral("&NotEqualTilde;") << QStringLiteral(u"\u2242\u0338");
        QTest::newRow("astral named") << QStringLiteral("&Afr;") << QStringLiteral(u"\U0001D504");
        QTest::newRow("decimal") << QStringLiteral("&#233;&#65") << QStringLiteral(u"éA");
        QTest::newRow("hex either case") << QStringLiteral("&#xE9;&#XE9;&#x1F600;") << QStringLiteral(u"éé\U0001F600");
        QTest::newRow("no digits stays") << QStringLiteral("&#; &#x; &#xg;") << QStringLiteral("&#; &#x; &#xg;");
        QTest::newRow("zero") << QStringLiteral("&#0;") << QStringLiteral(u"\uFFFD");
        QTest::newRow("surrogate") << QStringLiteral("&#xD800;") << QStringLiteral(u"\uFFFD");
        // The second number exceeds even an unsigned 64-bit integer. It must still count as too
        // large and not wrap round to some valid code point.
        QTest::newRow("beyond unicode") << QStringLiteral("&#x110000;&#99999999999999999999;") << QStringLiteral(u"\uFFFD\uFFFD");
        // Numbers from 0x80 to 0x9F are read as windows-1252 bytes: 0x80 gives the euro sign and
        // 150, which is 0x96, the en dash.
        QTest::newRow("windows-1252 range") << QStringLiteral("&#x80;&#150;&#x9F;") << QStringLiteral(u"€–Ÿ");
        QTest::newRow("undefined windows-1252 byte kept") << QStringLiteral("&#x81;") << QStringLiteral(u"\u0081");
        QTest::newRow("control and noncharacter kept") << QStringLiteral("&#1;&#xFFFF;") << QStringLiteral(u"\u0001\uFFFF");
        QTest::newRow("ampersand flood") << QString(1000, u'&') << QString(1000, u'&');
        QTest::newRow("ends in ampersand") << QStringLiteral("x&") << QStringLiteral("x&");
    }
    void decodes_by_the_html5_rules() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(decode_html_entities(input), expected);
    }
};

WIFI_CONFIG_TEST_APPLESS_MAIN(TestHtmlEntities)
#include "test_html_entities.moc"
