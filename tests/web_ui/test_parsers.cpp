#include "failures.h"
#include "web_ui/luci_answers.h"
#include "web_ui/scan_page.h"
#include "web_ui/status_documents.h"

#include "failure_of.h"
#include "test_main.h"

#include <QTest>
#include <QThread>

#include <memory>

using namespace wifi_config;
using json = nlohmann::ordered_json;

// JSON values travel through the test tables wrapped: registering the JSON type itself as a
// metatype does not compile against Windows' Qt, whose debug-stream operator for the
// incomplete type MSG meets the JSON type's implicit conversions.
struct Doc {
    json value;
};
// Lets QtTest keep a Doc in a QVariant, which addColumn and QFETCH rely on. The macro has to stand
// at global scope, so Doc is declared outside the unnamed namespace below.
Q_DECLARE_METATYPE(Doc)

namespace {

// Builds a successful answer that holds the same content twice, as text and as UTF-8 bytes, so a
// parser sees the same page whichever of the two it reads. The default address carries no session
// token; tests about tokens pass their own.
Answer answer(const QString& text, const QString& final_url = QStringLiteral("http://192.168.1.1/cgi-bin/luci/")) {
    Answer a;
    a.status = 200;
    a.final_url = final_url;
    a.text = text;
    a.body = text.toUtf8();
    return a;
}

// Makes a link element that meets the parser's conditions on mode, up and bssid, so the caller
// decides the outcome through the peers alone. The spaces around Home are intended: the record has
// to keep them, while it trims the bssid.
json link_element(json assoclist) {
    return json{{"id", "wifi0.network2"},           {"mode", "Client"}, {"up", true},
                {"bssid", "AA:BB:CC:DD:EE:FF"},     {"ssid", " Home "}, {"signal", -51},
                {"assoclist", std::move(assoclist)}};
}

// Makes a WWAN element that is up and uses dhcp, so only the address list passed in decides
// whether a record comes out. Tests that need another failure copy the element and change or erase
// one member.
json wwan_element(json ipaddrs) {
    return json{{"id", "wwan0"},        {"is_up", true},
                {"proto", "dhcp"},      {"ipaddrs", std::move(ipaddrs)},
                {"gwaddr", "10.0.0.1"}, {"dnsaddrs", {"10.0.0.1"}},
                {"ifname", "ath1"},     {"name", "wwan0"}};
}

// The keys go between the braces unchanged, so the caller writes the quotes, colons and escapes
// too. Both markers are filled by a single arg call; with two chained calls, a percent marker
// inside the first text would be replaced by the second.
QString combobox(const QString& keys, const QString& field = QStringLiteral("cbid.wireless.wifi0.sta0_ssid")) {
    return QStringLiteral("<script>cbi_combobox_init('%1', {%2}, '', '-- custom --');</script>").arg(field, keys);
}

// A scan page's qualities as "name=percent" texts in name order, for comparing.
QStringList quality_texts(const QHash<QString, int>& quality) {
    QStringList texts;
    for (auto it = quality.begin(); it != quality.end(); ++it) texts.append(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
    texts.sort();
    return texts;
}

const QString encryption_select_name = QStringLiteral("cbid.wireless.wifi0.sta0_encryption");

// Starts a table row whose first value is a JSON document: row("name") << json(...) << ...
struct DocRow {
    // A reference to the row that QtTest owns. The wrapper exists only to give the first value
    // after the row name its own stream operator.
    QTestData& data;
};
DocRow row(const char* name) {
    return {QTest::newRow(name)};
}
// Wraps the first value in a Doc and returns the plain QTestData, so the columns after it go
// through Qt's own operator. A further JSON column therefore has to be written as Doc{...} by
// hand.
QTestData& operator<<(DocRow row, json value) {
    return row.data << Doc{std::move(value)};
}

}  // namespace

class TestParsers : public QObject {
    Q_OBJECT

private slots:
    void extract_stok_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Both sources hold a token here. The one in the address wins, and the slash before admin
        // ends it.
        QTest::newRow("url path segment, body not searched") << QStringLiteral("http://h/cgi-bin/luci/;stok=abc123/admin")
                                                             << QStringLiteral("href=\"/;stok=other\"") << QStringLiteral("abc123");
        QTest::newRow("body link with slash marker")
            << QStringLiteral("http://h/cgi-bin/luci/") << QStringLiteral("<a href=\"/cgi-bin/luci/stok=f00d\">x</a>")
            << QStringLiteral("f00d");
        QTest::newRow("ends at ? ; and quotes") << QStringLiteral("http://h/;stok=t1?x=1") << QString() << QStringLiteral("t1");
        QTest::newRow("single quote ends it") << QString() << QStringLiteral("';stok=t2'") << QStringLiteral("t2");
        QTest::newRow("upper case marker is no marker") << QStringLiteral("http://h/;STOK=abc") << QString() << QString();
        // The first marker is followed directly by a slash, so its value is empty. The search goes
        // on to the next marker in the same address and does not give up.
        QTest::newRow("empty marker passed over for a later one")
            << QStringLiteral("http://h/;stok=/x/;stok=second") << QString() << QStringLiteral("second");
        QTest::newRow("marker needs ; or /") << QStringLiteral("http://h/?stok=abc") << QString() << QString();
        // Only the final slash ends this value. The doubled backslash in the source is a single
        // one in the text and stays in the token.
        QTest::newRow("white space, & and # are token characters")
            << QString() << QStringLiteral(";stok=a b&c#d\\e/") << QStringLiteral("a b&c#d\\e");
        QTest::newRow("marker at the very end") << QStringLiteral("http://h/;stok=") << QString() << QString();
        QTest::newRow("nothing anywhere") << QStringLiteral("http://h/") << QStringLiteral("luci_username") << QString();
    }
    void extract_stok() {
        QFETCH(QString, url);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(wifi_config::extract_stok(url, text), expected);
    }

    void extract_luci_ssids_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("exact form keys, values ignored")
            << combobox(QStringLiteral("\"Home\": \"Home (54%)\", 'Office' : 'x', \"Cafe\":\"Cafe\""))
            << QStringList{"Home", "Office", "Cafe"};
        // Names are listed by first appearance, without repeats: the first call gives B and A, the
        // second adds only C, and the select adds only D.
        QTest::newRow("same SSIDs in exact form, suffix form and select")
            << combobox(QStringLiteral("\"B\": 1, \"A\": 1")) + combobox(QStringLiteral("\"A\": 1, \"C\": 1"), "cbid.x.sta0_ssid") +
                   QStringLiteral("<select id=\"cbid.wireless.wifi0.sta0_ssid\"><option value=\"C\">C</option>"
                                  "<option value=\"D\">D</option></select>")
            << QStringList{"B", "A", "C", "D"};
        QTest::newRow("suffix form alone")
            << combobox(QStringLiteral("\"Net\": 1"), "cbid.wireless.radio1.sta0_ssid") << QStringList{"Net"};
        // A placeholder is dropped only when it is the whole name, in whatever letter case. CUSTOM
        // goes, but custom net is a network name and stays.
        QTest::newRow("placeholders dropped, longer names kept")
            << combobox(QStringLiteral("\"-\":1, \"--\":1, \"CUSTOM\":1, \"Manual\":1, \"unSpecified\":1, \"custom net\":1"))
            << QStringList{"custom net"};
        // Trimming comes before the check for repeats: the padded home becomes equal to the first
        // key and is dropped, and the key of spaces becomes empty and gives nothing. HOME differs
        // in case and counts as another network.
        QTest::newRow("letter case distinguishes, spaces trimmed")
            << combobox(QStringLiteral("\"home\":1, \"HOME\":1, \"  home  \":1, \"   \":1")) << QStringList{"home", "HOME"};
        QTest::newRow("json escapes") << combobox(QStringLiteral("\"Caf\\u00e9\":1, \"tab\\there\":1, \"q\\\"uote\":1"))
                                      << QStringList{QStringLiteral(u"Café"), "tab\there", "q\"uote"};
        // JSON has no escape for a single quote, so this key cannot be read as a JSON string. The
        // simpler unescaping removes the backslash before the quote but keeps the one before d,
        // because that pair means nothing to it.
        QTest::newRow("escaped single quote falls back to plain unescaping")
            << combobox(QStringLiteral("'Bob\\'s \\d':1")) << QStringList{"Bob's \\d"};
        QTest::newRow("entities decoded before reading")
            << combobox(QStringLiteral("&quot;R&amp;D&quot;: 1, \"&lt;lab&gt;\": 1")) << QStringList{"R&D", "<lab>"};
        // One decoding pass turns the value into Tom&amp;Jerry and a second one into Tom&Jerry, so
        // a single pass would leave a wrong name.
        QTest::newRow("option value encoded twice")
            << QStringLiteral("<select name=\"cbid.wireless.wifi0.sta0_ssid\"><option value=\"Tom&amp;amp;Jerry\">T</option></select>")
            << QStringList{"Tom&Jerry"};
        QTest::newRow("select ignores letter case; empty and missing values give nothing")
            << QStringLiteral("<SELECT class=\"c\" ID='x.STA0_SSID'>\n<OPTION value=\"\">-</OPTION><option>Label</option>"
                              "<option selected VALUE='Up'>Up</option></Select>")
            << QStringList{"Up"};
        // The first closing tag bounds the search, so the option behind it is ignored although it
        // is well formed.
        QTest::newRow("options after the first closing select are not read")
            << QStringLiteral("<select id=\"sta0_ssid\"><option value=\"In\"></select><option value=\"Out\">") << QStringList{"In"};
        QTest::newRow("select for another field")
            << QStringLiteral("<select id=\"cbid.x.sta0_key\"><option value=\"No\"></select>") << QStringList{};
        // A quoted string counts as a key only if a colon follows, with white space allowed before
        // it. Here a is followed by a comma and c by the closing brace.
        QTest::newRow("quoted value without colon is no key") << combobox(QStringLiteral("\"a\", \"b\" : 1, 'c'")) << QStringList{"b"};
        // The call is not parsed as nested JSON. The brace and comma after the inner object end
        // the body, so x and n are read as keys and y is never reached.
        QTest::newRow("body ends at the first closing brace and comma")
            << QStringLiteral("cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', {\"x\": {\"n\": 1}, \"y\": 1}, 'z');")
            << QStringList{"x", "n"};
        QTest::newRow("white space inside the call, double quotes")
            << QStringLiteral("cbi_combobox_init(\n \"cbid.wireless.wifi0.sta0_ssid\" ,\n {\n\"Net\": 1\n}\n,") << QStringList{"Net"};
        // The first call has no closing of its own, so its body reaches into the second call and
        // ends at the closing there. Both keys are found in that stretch; the quoted field name
        // between them is followed by a comma and so is no key.
        QTest::newRow("an unclosed call's body runs to the next closing")
            << QStringLiteral("cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', {\"Bad\": 1 ") +
                   QStringLiteral("cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', {\"Good\": 1},")
            << QStringList{"Bad", "Good"};
        QTest::newRow("letter case of the call matters")
            << QStringLiteral("CBI_COMBOBOX_INIT('cbid.wireless.wifi0.sta0_ssid', {\"Net\": 1},") << QStringList{};
        QTest::newRow("leading U+FEFF is part of the SSID, raw or escaped")
            << combobox(QStringLiteral(u"\"\uFEFFRaw\":1, \"\\ufeffEscaped\":1"))
            << QStringList{QStringLiteral(u"\uFEFFRaw"), QStringLiteral(u"\uFEFFEscaped")};
        // A value ends only at the quote that opened it; pages written with one quote kind read
        // as they always did (the rows above).
        QTest::newRow("apostrophe in a double-quoted key")
            << combobox(QStringLiteral("\"Bob's Place\":\"Bob's Place\", \"Home\":\"Home\"")) << QStringList{"Bob's Place", "Home"};
        QTest::newRow("double quotes in a single-quoted key")
            << combobox(QStringLiteral("'say \"hi\"': 1")) << QStringList{"say \"hi\""};
        // The last key escapes a single quote inside double quotes, which JSON does not allow, and
        // yet the backslash has to go there too.
        QTest::newRow("escaped quotes of both kinds stay in the key")
            << combobox(QStringLiteral("\"it\\\"s\": 1, 'a\\'b': 1, \"c\\'d\": 1")) << QStringList{"it\"s", "a'b", "c'd"};
        QTest::newRow("stock combobox: raw UTF-8, quotes, ampersand and angle bracket")
            << QStringLiteral(u"<script>cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', {\"Caf\u00e9 Bar\":\"Caf\u00e9 Bar\","
                              u"\"Bob's\":\"Bob's\",\"say \\\"hi\\\"\":\"x\",\"<lab> R&D\":\"y\"}, '', ' -- custom -- ');</script>")
            << QStringList{QStringLiteral(u"Caf\u00e9 Bar"), "Bob's", "say \"hi\"", "<lab> R&D"};
        // The value must be cut out of the tag before its references are decoded, or the decoded
        // quotes would end it early: say &#34;hi&#34; would shrink to say. The last option again
        // needs two passes, from A&#38;amp;B over A&amp;B to A&B.
        QTest::newRow("encoded quotes do not end an option value")
            << QStringLiteral("<select id=\"cbid.wireless.wifi0.sta0_ssid\"><option value=\"Bob&#39;s Place\">B</option>"
                              "<option value=\"say &#34;hi&#34;\">S</option><option value='Tom \"T\" Jones'>T</option>"
                              "<option value=\"A&#38;amp;B\">A</option></select>")
            << QStringList{"Bob's Place", "say \"hi\"", "Tom \"T\" Jones", "A&B"};
        QTest::newRow("select id in single quotes holding a double quote")
            << QStringLiteral("<select id='x\"sta0_ssid'><option value=\"Net\"></select>") << QStringList{"Net"};
        QTest::newRow("neither call nor select") << QStringLiteral("<html><body>nothing</body></html>") << QStringList{};
    }
    void extract_luci_ssids() {
        QFETCH(QString, page);
        QFETCH(QStringList, expected);
        QCOMPARE(wifi_config::extract_luci_ssids(page), expected);
    }

    // Hostile pages must neither hide a real result behind them nor take quadratic time (the
    // test's time-out would catch that long before a result).
    void extract_luci_ssids_finds_the_result_behind_hostile_text_data() {
        QTest::addColumn<QString>("hostile");
        // Each row is a fragment that the test repeats many times, chosen to start a match that
        // never completes or to keep the decoder busy.
        QTest::newRow("combobox prefixes without end") << QStringLiteral("cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', {");
        QTest::newRow("unclosed select") << QStringLiteral("<select id=\"x_sta0_ssid\">");
        QTest::newRow("select tags without end") << QStringLiteral("<select id=\"y_sta0_ssid\" ");
        QTest::newRow("quotes and backslashes") << QStringLiteral("'\\'\\\"");
        QTest::newRow("entity flood") << QStringLiteral("&amp;&notin&#x80;&");
    }
    void extract_luci_ssids_finds_the_result_behind_hostile_text() {
        QFETCH(QString, hostile);
        // The repeat count depends on the fragment's length, so the rows give pages of about the
        // same size. The five characters of the quotes row, for example, are repeated 40,000 times
        // to make 200,000.
        QString page = hostile.repeated(200'000 / hostile.size());
        // The genuine call carries the hostile text inside its body as well, ahead of the wanted
        // key, so the key scan is tested and not just the search for the call. The genuine select
        // comes last.
        page += combobox(hostile.repeated(1000) + QStringLiteral(" \"InCall\": 1")) +
                QStringLiteral("<select id=\"cbid.wireless.wifi0.sta0_ssid\"><option value=\"InSelect\"></select>");
        const QStringList ssids = wifi_config::extract_luci_ssids(page);
        // Tests for membership and not for the exact list, since the hostile text may contribute
        // names of its own. The failure message is cut to 200 characters because such a list can
        // be very long.
        QVERIFY2(ssids.contains(QStringLiteral("InCall")), qPrintable(ssids.join(u'|').left(200)));
        QVERIFY2(ssids.contains(QStringLiteral("InSelect")), qPrintable(ssids.join(u'|').left(200)));
    }

    void read_scan_page_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("quality");  // "name=percent", in name order
        QTest::addColumn<QString>("open_encryption");
        QTest::newRow("combobox values, entity-encoded")
            << combobox(QStringLiteral("\"HomeNet\": \"HomeNet (82%)\", \"Caf&eacute; &amp; Bar\": \"Caf&eacute; &amp; Bar (7%)\""))
            << QStringList{QStringLiteral(u"Caf\u00e9 & Bar=7"), "HomeNet=82"} << QString();
        QTest::newRow("stock combobox: escaped quotes in a Lua-quoted label")
            << combobox(QStringLiteral("\"say \\\"hi\\\"\":\"say \\\"hi\\\" (40%)\",\"Lab\":\"Lab (100%)\""))
            << QStringList{"Lab=100", "say \"hi\"=40"} << QString();
        QTest::newRow("select option labels, encoded as attribute values")
            << QStringLiteral(
                   "<select id=\"cbid.wireless.wifi0.sta0_ssid\"><option value=\"Bob&#39;s\">Bob&#39;s (0%)</option>"
                   "<option value=\"Tom &#38; Jerry\">Tom &#38; Jerry (55%)</option><option value=\"Bare\">Bare</option></select>")
            << QStringList{"Bob's=0", "Tom & Jerry=55"} << QString();
        QTest::newRow("no percent, beyond 100, malformed or not at the end")
            << combobox(
                   QStringLiteral("\"A\": \"A\", \"B\": \"B (101%)\", \"C\": \"C (1000%)\", \"D\": \"D (%)\", \"E\": \"E (5%) x\", "
                                  "\"F\": \"F (-5%)\", \"G\": \"G 5%\""))
            << QStringList{} << QString();
        QTest::newRow("only the last parentheses are the percent")
            << combobox(QStringLiteral("\"Net (5%)\": \"Net (5%) (70%)\", \"50% (x)\": \"50% (x) (3%)\""))
            << QStringList{"50% (x)=3", "Net (5%)=70"} << QString();
        QTest::newRow("a label for a name that is not offered")
            << combobox(QStringLiteral("\"A\": \"Other (50%)\", \"-\": \"- (9%)\"")) << QStringList{} << QString();
        QTest::newRow("first label wins")
            << combobox(QStringLiteral("\"A\": \"A (10%)\", \"B\": \"A (20%)\"")) << QStringList{"A=10"} << QString();
        QTest::newRow("encryption value none, wherever it stands")
            << QStringLiteral("<select class=\"cbi-input-select\" name=\"%1\"><option value=\"psk2\">WPA2-PSK</option>"
                              "<option value=\"none\">No Encryption</option></select>")
                   .arg(encryption_select_name)
            << QStringList{} << QStringLiteral("none");
        QTest::newRow("encryption by its label, letter case and spaces aside")
            << QStringLiteral(
                   "<SELECT ID='x.STA0_ENCRYPTION'><option value=\"psk\">WPA</option><option value=\"off\"> open </option></SELECT>")
            << QStringList{} << QStringLiteral("off");
        QTest::newRow("No Encryption label")
            << QStringLiteral("<select id=\"%1\"><option value=\"nothing\">no encryption</option></select>")
                   .arg(encryption_select_name)
            << QStringList{} << QStringLiteral("nothing");
        QTest::newRow("encryption field without an open choice")
            << QStringLiteral("<select id=\"%1\"><option value=\"psk2\">WPA2-PSK</option><option value=\"\">none</option></select>")
                   .arg(encryption_select_name)
            << QStringList{} << QString();
        QTest::newRow("none in another select is no encryption field")
            << QStringLiteral("<select id=\"cbid.wireless.wifi0.sta0_mode\"><option value=\"none\">No Encryption</option></select>"
                              "<p>sta0_encryption</p>")
            << QStringList{} << QString();
    }
    void read_scan_page() {
        QFETCH(QString, page);
        QFETCH(QStringList, quality);
        QFETCH(QString, open_encryption);
        const ScanPageNetworks networks = wifi_config::read_scan_page(page);
        QCOMPARE(networks.ssids, wifi_config::extract_luci_ssids(page));
        QCOMPARE(quality_texts(networks.quality), quality);
        QCOMPARE(networks.open_encryption, open_encryption);
    }

    // As for the SSIDs: hostile text before the call and inside its body neither hides the
    // real labels nor takes quadratic time.
    void read_scan_page_finds_the_result_behind_hostile_text_data() {
        QTest::addColumn<QString>("hostile");
        QTest::newRow("opening parentheses") << QStringLiteral("(");
        QTest::newRow("percent closings") << QStringLiteral("%)");
        QTest::newRow("percents") << QStringLiteral(" (1%)");
        QTest::newRow("keys with unclosed values") << QStringLiteral("\"a\":'");
        QTest::newRow("backslashes and quotes") << QStringLiteral("\\\"'\\");
        QTest::newRow("option tags") << QStringLiteral("<option value=\"x\">");
    }
    void read_scan_page_finds_the_result_behind_hostile_text() {
        QFETCH(QString, hostile);
        const QString flood = hostile.repeated(1'000'000 / hostile.size());
        // Thousands of names, each with its label: no search may run once per name.
        QString names;
        for (int i = 0; i < 20'000; ++i) names += QStringLiteral("\"n%1\": \"n%1 (5%)\", ").arg(i);
        const QString page =
            flood + combobox(QStringLiteral("\"Real\": \"Real (42%)\", ") + names + flood) +
            QStringLiteral("<select id=\"%1\"><option value=\"none\">No Encryption</option></select>").arg(encryption_select_name);
        const ScanPageNetworks networks = wifi_config::read_scan_page(page);
        QCOMPARE(networks.quality.value(QStringLiteral("Real"), -1), 42);
        QCOMPARE(networks.quality.value(QStringLiteral("n19999"), -1), 5);
        QCOMPARE(networks.open_encryption, QStringLiteral("none"));
    }

    void submission_refusal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString refused = QStringLiteral("The RKV3MA's form refused ");
        const QString key_field = QStringLiteral(
            "<div class=\"cbi-value cbi-value-error\" id=\"cbi-wireless-wifi0-sta0_key\"><label class=\"cbi-value-title\" "
            "for=\"cbid.wireless.wifi0.sta0_key\">Key</label><div class=\"cbi-value-field\"><input type=\"password\" "
            "name=\"cbid.wireless.wifi0.sta0_key\" /></div></div>");
        QTest::newRow("field and the section's canned error")
            << QStringLiteral("<div class=\"cbi-map\" id=\"cbi-wireless\">") + key_field +
                   QStringLiteral("<div class=\"cbi-section-error\" data-index=\"4\"><ul><li>\n\t\t\tOne or more fields contain "
                                  "invalid values!\n\t\t</li></ul></div></div>")
            << refused + QStringLiteral("the password: One or more fields contain invalid values!");
        QTest::newRow("table cell of a field, no error list")
            << QStringLiteral("<td class=\"cbi-value-field cbi-value-error\" id=\"cbi-wireless-wifi0-sta0_ssid\"><input /></td>")
            << refused + QStringLiteral("the network name.");
        QTest::newRow("two fields, the validator's own words decoded")
            << QStringLiteral("<div class=\"cbi-value cbi-value-error\" id=\"cbi-wireless-wifi0-sta0_encryption\"></div>"
                              "<div class='cbi-value cbi-value-error' id='cbi-wireless-wifi0-sta0_band'></div>"
                              "<div class=\"cbi-section-error\"><ul><li>Caf&eacute; &#39;x&#39; is not allowed</li>"
                              "<li>One or more required fields have no value!</li></ul></div>")
            << refused + QStringLiteral(u"the encryption and the field \"sta0_band\": Caf\u00e9 'x' is not allowed One or more "
                                        u"required fields have no value!");
        QTest::newRow("the field by its form id; unquoted class")
            << QStringLiteral("<DIV CLASS=cbi-value-error><input name=\"cbid.wireless.wifi0.sta0_key\"></DIV>")
            << refused + QStringLiteral("the password.");
        QTest::newRow("the field's description, its help icon aside")
            << QStringLiteral(
                   "<div class=\"cbi-value cbi-value-error\" id=\"cbi-wireless-wifi0-sta0_key\"><div class=\"cbi-value-field\">"
                   "<input /><div class=\"cbi-value-description\"><span class=\"cbi-value-helpicon\"><img alt=\"help\" />"
                   "</span>\n\t 8 to 63 characters </div></div></div><p>After</p>")
            << refused + QStringLiteral("the password: 8 to 63 characters.");
        QTest::newRow("the map's message box")
            << QStringLiteral("<div class=\"errorbox\">Key &amp; name rejected</div><div class=\"cbi-map\" id=\"cbi-wireless\"></div>")
            << refused + QStringLiteral("the settings: Key & name rejected.");
        QTest::newRow("many fields")
            << QStringLiteral("<div class=\"cbi-value-error\" id=\"cbi-w-s-a\"></div><div class=\"cbi-value-error\" id=\"cbi-w-s-b\">"
                              "</div><div class=\"cbi-value-error\" id=\"cbi-w-s-c\"></div><div class=\"cbi-value-error\" "
                              "id=\"cbi-w-s-d\"></div><div class=\"cbi-value-error\" id=\"cbi-w-s-e\"></div>")
            << refused + QStringLiteral("the field \"a\", the field \"b\", the field \"c\", the field \"d\" and "
                                        "other fields.");
        QTest::newRow("a message box outside a form") << QStringLiteral("<div class=\"errorbox\">Something</div>") << QString();
        QTest::newRow("the login page's box")
            << QStringLiteral(
                   "<form method=\"post\"><div class=\"cbi-map\"><div class=\"errorbox\">Invalid username and/or password!</div>"
                   "<input type=\"password\" name=\"luci_password\" /></div></form>")
            << QString();
        QTest::newRow("a form that validates, with its script's warning")
            << QStringLiteral("<form method=\"post\" name=\"cbi\" onsubmit=\"return cbi_validate_form(this, 'Some fields are invalid, "
                              "cannot save values!')\"><div class=\"cbi-map\" id=\"cbi-wireless\"><div class=\"cbi-value\" "
                              "id=\"cbi-wireless-wifi0-sta0_key\"></div></div></form>")
            << QString();
        QTest::newRow("the class words outside a class attribute")
            << QStringLiteral(
                   "<p>cbi-value-error</p><div data-x=\"cbi-section-error\" id=\"errorbox\"></div>"
                   "<div class=\"cbi-value-errors xcbi-section-error\"></div><div xclass=\"errorbox\"></div>"
                   "<script>var e = '<div class=\"cbi-value-error\">'; document.querySelector('.cbi-section-error');</script>")
            << QString();
        QTest::newRow("the plain notice") << QStringLiteral("<html><p>Configuration has been applied.</p></html>") << QString();
    }
    void submission_refusal() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(wifi_config::submission_refusal(text), expected);
    }

    void submission_refusal_behind_hostile_text_data() {
        QTest::addColumn<QString>("hostile");
        QTest::newRow("unclosed marked tags with near-miss ids") << QStringLiteral("<div class=\"cbi-value-error\" xid=");
        QTest::newRow("marked tags with near-miss ids") << QStringLiteral("<div class=\"cbi-value-error\" xid=\"cbi-a\">");
        QTest::newRow("nested marked divs") << QStringLiteral("<div class=\"cbi-section-error\"><div>");
        QTest::newRow("brackets and quotes") << QStringLiteral("<'\">\"");
        QTest::newRow("class attributes without end") << QStringLiteral("<p class=\"");
    }
    void submission_refusal_behind_hostile_text() {
        QFETCH(QString, hostile);
        const QString page = hostile.repeated(1'000'000 / hostile.size()) +
                             QStringLiteral("\"'><div class=\"cbi-map\"><div class=\"cbi-value cbi-value-error\" "
                                            "id=\"cbi-wireless-wifi0-sta0_key\"></div></div>");
        const QString refusal = wifi_config::submission_refusal(page);
        QVERIFY2(refusal.startsWith(QStringLiteral("The RKV3MA's form refused ")), qPrintable(refusal.left(200)));
        QVERIFY2(refusal.contains(QStringLiteral("the password")), qPrintable(refusal.left(200)));
        QVERIFY2(refusal.size() < 500, qPrintable(refusal.left(200)));
    }

    void luci_session_expired_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("expected");
        const QString login_form = QStringLiteral("<form><input name=\"luci_username\"></form>");
        QTest::newRow("login form, no token") << QStringLiteral("http://h/cgi-bin/luci/") << login_form << true;
        // A token in a link of the body shows that the session is alive, even though the login
        // field is on the page.
        QTest::newRow("login form with token in a link")
            << QStringLiteral("http://h/cgi-bin/luci/") << login_form + QStringLiteral("<a href=\"/;stok=1\">") << false;
        // This form has no luci_password input, so the token in the address is enough to count the
        // session as alive. The stock form further down has that input, and there the address no
        // longer helps.
        QTest::newRow("login form, token in url") << QStringLiteral("http://h/;stok=abc/x") << login_form << false;
        QTest::newRow("no login form") << QStringLiteral("http://h/") << QStringLiteral("<p>Status</p>") << false;
        QTest::newRow("letter case counts") << QStringLiteral("http://h/") << QStringLiteral("LUCI_USERNAME") << false;
        // Stock LuCI answers a lapsed request with the login form at the lapsed address.
        const QString lapsed_url = QStringLiteral("http://h/cgi-bin/luci/;stok=old/admin/network/wwan");
        const QString stock_form = QStringLiteral(
            "<form method=\"post\" action=\"/cgi-bin/luci/;stok=old/admin/network/wwan\"><input type=\"text\" "
            "name=\"luci_username\"><input type=\"password\" name=\"luci_password\"></form>");
        // The old token appears only where a lapsed page repeats it, in the address and in the
        // form's action. Neither may count as proof of a session, or the lapse would go unnoticed.
        QTest::newRow("form at the lapsed address, token only in url and action") << lapsed_url << stock_form << true;
        QTest::newRow("logged-in page with a login pop-up keeps its menu links")
            << lapsed_url << stock_form + QStringLiteral("<a href=\"/cgi-bin/luci/;stok=old/admin/status\">Status</a>") << false;
        // The luci_username text is absent, so the password input alone has to reveal the login
        // form. Tags in capitals and attributes without quotes must be understood for that.
        QTest::newRow("other attribute quoting and letter case")
            << lapsed_url
            << QStringLiteral("<FORM action=/cgi-bin/luci/;stok=old/x method=post><INPUT type=password name='luci_password'/>")
            << true;
        QTest::newRow("password input of another name") << lapsed_url << QStringLiteral("<input name=\"luci_password2\">") << false;
        // The right name and quoting appear here as script text. They count only inside an input
        // tag.
        QTest::newRow("the name outside an input")
            << lapsed_url << QStringLiteral("<script>var f = 'name=\"luci_password\"';</script>") << false;
    }
    void luci_session_expired() {
        QFETCH(QString, url);
        QFETCH(QString, body);
        QFETCH(bool, expected);
        QCOMPARE(wifi_config::luci_session_expired(answer(body, url)), expected);
    }

    void status_is_finish_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("expected");
        QTest::newRow("blank") << QStringLiteral(" \n\t ") << false;
        QTest::newRow("object state with spaces") << QStringLiteral("{\"state\": \" Finished \"}") << true;
        QTest::newRow("plain text FINISH") << QStringLiteral("FINISH") << true;
        QTest::newRow("json string finished") << QStringLiteral("\"finished\"") << true;
        QTest::newRow("running, nothing else") << QStringLiteral("{\"status\": \"running\"}") << false;
        // The raw body is searched for the word anywhere, so even unfinished counts as finished.
        QTest::newRow("plain text unfinished") << QStringLiteral("unfinished") << true;
        // The escape hides the word from a search of the raw body. It is found only after the JSON
        // string has been decoded.
        QTest::newRow("escaped letters in a string") << QStringLiteral("\"\\u0066inish\"") << true;
        QTest::newRow("escaped letters under result") << QStringLiteral("{\"result\": \"\\u0046INISH\"}") << true;
        // Decoded values are examined only under certain keys such as status and result, so under
        // other the escaped word remains unseen. The next row differs because its note holds the
        // word in plain letters, which the raw search finds.
        QTest::newRow("escaped under another key") << QStringLiteral("{\"other\": \"\\u0066inish\"}") << false;
        QTest::newRow("other member mentions it") << QStringLiteral("{\"status\": \"running\", \"note\": \"finish soon\"}") << true;
        QTest::newRow("status not text") << QStringLiteral("{\"status\": 1}") << false;
        QTest::newRow("array") << QStringLiteral("[\"running\"]") << false;
        QTest::newRow("full folding") << QStringLiteral(u"FİNİSH") << false;
    }
    void status_is_finish() {
        QFETCH(QString, body);
        QFETCH(bool, expected);
        QCOMPARE(wifi_config::status_is_finish(answer(body)), expected);
    }

    void convert_rate_data() {
        QTest::addColumn<Doc>("value_doc");
        QTest::addColumn<qint64>("expected");
        row("null") << json(nullptr) << qint64(0);
        row("false") << json(false) << qint64(0);
        row("true") << json(true) << qint64(1);
        row("zero") << json(0) << qint64(0);
        // Numbers lose their fraction toward zero, so 54.9 gives 54 and, two rows on, -3.7 gives
        // -3 and not -4.
        row("fraction cut") << json(54.9) << qint64(54);
        row("half") << json(0.5) << qint64(0);
        row("negative cut toward zero") << json(-3.7) << qint64(-3);
        row("text number") << json("54") << qint64(54);
        row("signed text with spaces") << json(" +72\n") << qint64(72);
        row("empty text") << json("") << qint64(0);
        // Empty containers count as zero, like the empty text above. An array with content is a
        // failure instead, as convert_rate_failures shows.
        row("empty array") << json::array() << qint64(0);
        row("empty object") << json::object() << qint64(0);
        // Converting a double beyond the range of a 64-bit integer is undefined in C++, so the
        // limit has to be applied before the cast.
        row("huge float saturates") << json(1e300) << std::numeric_limits<qint64>::max();
        row("huge text saturates") << json("99999999999999999999999") << std::numeric_limits<qint64>::max();
        // The magnitude of this value is one more than the largest positive qint64, so parsing the
        // digits as a positive number and negating it afterwards would overflow. The value is in
        // range and must come out exact.
        row("most negative text") << json("-9223372036854775808") << std::numeric_limits<qint64>::min();
        row("below the most negative saturates") << json("-99999999999999999999") << std::numeric_limits<qint64>::min();
        row("most positive text") << json("9223372036854775807") << std::numeric_limits<qint64>::max();
    }
    void convert_rate() {
        QFETCH(Doc, value_doc);
        const json& value = value_doc.value;
        QFETCH(qint64, expected);
        QCOMPARE(wifi_config::convert_rate(&value), expected);
        // A null pointer, as opposed to a JSON null, also gives zero.
        QCOMPARE(wifi_config::convert_rate(nullptr), qint64(0));
    }

    void convert_rate_failures() {
        // Text must be a whole integer once trimmed. So 5.4 fails as text although the number 5.4
        // would be cut to 5, and text of spaces fails although empty text gives zero.
        for (const json& text : {json("54M"), json("5.4"), json("  "), json("-")}) {
            QVERIFY_THROWS_EXCEPTION(DecodeFailure, wifi_config::convert_rate(&text));
        }
        // Not a decode failure: the polling loop does not swallow it.
        const json array = json::array({54});
        QVERIFY(testing::failure_of<OperationFailure>([&] { wifi_config::convert_rate(&array); }));
        // A huge value shows in the message only by its beginning.
        const json long_array(std::vector<int>(5000, 7));
        // Caught by hand because the message itself is examined. The array's dump has 10,001
        // characters: 5,000 digits, 4,999 commas and two brackets.
        try {
            wifi_config::convert_rate(&long_array);
            QFAIL("no failure");
        } catch (const OperationFailure& failure) {
            // Takes the message from the first bracket on, so the wording before the value may
            // change without breaking the test. The shown part is 200 characters and an ellipsis.
            const QString shown = failure.message().mid(failure.message().indexOf(u'['));
            QCOMPARE(shown, QString::fromStdString(long_array.dump()).left(200) + QChar(0x2026));
        }
    }

    void parse_ap_client_status_data() {
        QTest::addColumn<Doc>("document_doc");
        QTest::addColumn<QString>("expected_peer");  // empty: nothing
        const json good = link_element({{"peer1", {{"rx_rate", 54}, {"tx_rate", 65}}}});
        // Copies the qualifying element, replaces one member and wraps the result in an array.
        // Each row built with it thus fails for that one member and nothing else.
        auto changed = [&](const char* key, json value) {
            json e = good;
            e[key] = std::move(value);
            return json::array({e});
        };
        row("not an array") << json::object() << QString();
        row("qualifying") << json::array({json{{"id", "wifi0.network1"}}, good}) << QStringLiteral("peer1");
        // The parser wants the JSON boolean true; the number 1 does not pass for it, and neither
        // does client for Client in the next row.
        row("up as number 1") << changed("up", 1) << QString();
        row("mode in other case") << changed("mode", "client") << QString();
        row("all-zero bssid") << changed("bssid", "00:00:00:00:00:00") << QString();
        row("blank bssid") << changed("bssid", "  ") << QString();
        row("null bssid") << changed("bssid", nullptr) << QString();
        row("assoclist not an object") << changed("assoclist", json::array()) << QString();
        // The ordered JSON type keeps peers in the order written. The first is passed over for its
        // zero tx_rate and the second because it is no object; the third qualifies, since the text
        // 6 and the number 7.5 convert to 6 and 7.
        row("second peer has both rates") << json::array({link_element({{"p1", {{"rx_rate", 54}, {"tx_rate", 0}}},
                                                                        {"p0", "not an object"},
                                                                        {"p2", {{"rx_rate", "6"}, {"tx_rate", 7.5}}}})})
                                          << QStringLiteral("p2");
        // An element without a usable peer does not end the search, even when a later one repeats
        // its id. The WWAN parser below is stricter with a first element that fails.
        row("later element with the same id") << json::array({link_element(json::object()),
                                                              [] {
                                                                  json e = link_element({{"late", {{"rx_rate", 1}, {"tx_rate", 1}}}});
                                                                  return e;
                                                              }()})
                                              << QStringLiteral("late");
        row("missing assoclist") << [&] {
            json e = good;
            e.erase("assoclist");
            return json::array({e});
        }() << QString();
    }
    void parse_ap_client_status() {
        QFETCH(Doc, document_doc);
        const json& document = document_doc.value;
        QFETCH(QString, expected_peer);
        const auto record = wifi_config::parse_ap_client_status(document);
        // A record must exist exactly when the row names a peer. Only then is it dereferenced.
        QCOMPARE(record.has_value(), !expected_peer.isEmpty());
        if (record) QCOMPARE(record->peer, expected_peer);
    }

    void parse_ap_client_status_fills_the_record() {
        // The rates come as a fraction and as text, to show that both pass through the same
        // conversion as in convert_rate: 54.9 becomes 54 and the text 65 the number 65.
        json element = link_element({{"peer1", {{"rx_rate", 54.9}, {"tx_rate", "65"}}}});
        element["bssid"] = " aa:bb:cc:dd:ee:ff ";
        const auto record = wifi_config::parse_ap_client_status(json::array({element}));
        QVERIFY(record.has_value());
        QCOMPARE(record->ssid, QStringLiteral(" Home "));
        QCOMPARE(record->bssid, QStringLiteral("aa:bb:cc:dd:ee:ff"));
        // The signal is kept as the JSON value it was, not converted to an integer. That is how a
        // missing signal can show up as null further down and not as a strength of zero.
        QVERIFY(record->signal == json(-51));
        QCOMPARE(record->rx_rate, qint64(54));
        QCOMPARE(record->tx_rate, qint64(65));

        element.erase("ssid");
        element.erase("signal");
        const auto bare = wifi_config::parse_ap_client_status(json::array({element}));
        QCOMPARE(bare->ssid, QString());
        QVERIFY(bare->signal.is_null());
    }

    void parse_ap_client_status_stops_at_an_unreadable_rate() {
        // The unreadable rate comes first; a later qualifying peer does not save the parse.
        const json document = json::array(
            {link_element({{"p1", {{"rx_rate", "54M"}, {"tx_rate", 1}}}, {"p2", {{"rx_rate", 1}, {"tx_rate", 1}}}})});
        // The failure raised for the text 54M has to leave the parser unchanged, so the caller can
        // tell an unreadable document from one without a link.
        QVERIFY_THROWS_EXCEPTION(DecodeFailure, wifi_config::parse_ap_client_status(document));
    }

    void parse_wwan0_status_data() {
        QTest::addColumn<Doc>("document_doc");
        QTest::addColumn<QString>("expected_ip");  // empty: nothing
        const json good = wwan_element({{{"addr", "10.0.0.23"}, {"prefix", 24}, {"netmask", "255.255.255.0"}}});
        row("not an array") << json("wwan0") << QString();
        row("qualifying") << json::array({json{{"id", "wan_4g"}}, good}) << QStringLiteral("10.0.0.23");
        // The first wwan0 element decides: since it is not dhcp, the result is nothing, although a
        // complete element follows.
        row("first wwan0 static ends the parse") << [&] {
            json first = good;
            first["proto"] = "static";
            return json::array({first, good});
        }() << QString();
        row("is_up as number") << [&] {
            json first = good;
            first["is_up"] = 1;
            return json::array({first});
        }() << QString();
        // An empty address list is the milder case: the parser moves on to the next element and
        // finds the address there.
        row("empty ipaddrs lets the parse go on") << json::array({wwan_element(json::array()), good}) << QStringLiteral("10.0.0.23");
        // Within one list the search goes entry by entry. An address blank after trimming and an
        // entry that is no object are both skipped, and the address that is found is returned
        // trimmed.
        row("blank addr passed over")
            << json::array({wwan_element({{{"addr", " "}}, "junk", {{"addr", " 10.1.1.1 "}}})}) << QStringLiteral("10.1.1.1");
        row("null addr counts as empty") << json::array({wwan_element({{{"addr", nullptr}}})}) << QString();
        // A missing list is not treated like an empty one. It ends the parse with nothing,
        // although the second element would qualify.
        row("missing ipaddrs") << [&] {
            json first = good;
            first.erase("ipaddrs");
            return json::array({first, good});
        }() << QString();
    }
    void parse_wwan0_status() {
        QFETCH(Doc, document_doc);
        const json& document = document_doc.value;
        QFETCH(QString, expected_ip);
        const auto record = wifi_config::parse_wwan0_status(document);
        QCOMPARE(record.has_value(), !expected_ip.isEmpty());
        if (record) QCOMPARE(record->ip, expected_ip);
    }

    void records_keep_a_leading_byte_order_mark() {
        // U+FEFF is not white space: trimming leaves it, and so must the reading of the JSON.
        json element = link_element({{"\xEF\xBB\xBFpeer", {{"rx_rate", 1}, {"tx_rate", 1}}}});
        element["ssid"] = "\xEF\xBB\xBFHome";
        // The literal is split because a hex escape in C++ takes in all hex digits that follow, so
        // AA would become part of the last escape. The address further down begins with digits and
        // is split for the same reason.
        element["bssid"] = "\xEF\xBB\xBF"
                           "AA";
        const auto link = wifi_config::parse_ap_client_status(json::array({element}));
        QVERIFY(link.has_value());
        QCOMPARE(link->peer, QStringLiteral(u"\uFEFFpeer"));
        QCOMPARE(link->ssid, QStringLiteral(u"\uFEFFHome"));
        QCOMPARE(link->bssid, QStringLiteral(u"\uFEFFAA"));
        const auto wwan = wifi_config::parse_wwan0_status(json::array({wwan_element({{{"addr", "\xEF\xBB\xBF"
                                                                                               "10.0.0.2"}}})}));
        QVERIFY(wwan.has_value());
        QCOMPARE(wwan->ip, QStringLiteral(u"\uFEFF10.0.0.2"));
    }

    // Reading, copying and freeing nested values recurse: a document nested beyond the limit is
    // refused before it is built. Run on a thread with the 1 MB stack of a Windows thread.
    void deep_nesting_data() {
        QTest::addColumn<int>("depth");
        QTest::newRow("10") << 10;
        QTest::newRow("64, the deepest allowed") << 64;
        QTest::newRow("65") << 65;
        QTest::newRow("100000") << 100000;
    }
    void deep_nesting() {
        QFETCH(int, depth);
        const bool allowed = depth <= 64;
        // Builds the given number of opening brackets, the inner text and as many closing ones, so
        // the nesting depth equals the first argument.
        auto nested = [](int levels, const QString& inside = {}) { return QString(levels, u'[') + inside + QString(levels, u']'); };
        bool json_read = false;
        bool decode_failure = false;
        bool finished = false;
        QStringList keys;
        // The thread only stores results in the outer variables. QCOMPARE leaves the function it
        // stands in when it fails, so inside the lambda it would end just the lambda; the
        // comparisons therefore wait until the thread is done.
        std::unique_ptr<QThread> thread(QThread::create([&] {
            try {
                json_read = !answer(nested(depth, QStringLiteral("1"))).json().is_null();
            } catch (const DecodeFailure&) {
                decode_failure = true;
            }
            // The word only in escaped form: found only when the document is read.
            finished = wifi_config::status_is_finish(
                answer(QStringLiteral("{\"status\":\"\\u0066inish\",\"x\":") + nested(depth - 1) + QStringLiteral("}")));
            // Brackets inside a quoted key are plain characters, not nesting. The key must come
            // back whole at every depth, even with 100,000 of them.
            keys = wifi_config::extract_luci_ssids(combobox(QStringLiteral("\"%1\": 1").arg(QString(depth, u'['))));
        }));
        // One shifted by 20 is 1,048,576 bytes. The size has to be set before start, because it
        // takes effect when the thread is created.
        thread->setStackSize(1 << 20);
        thread->start();
        // The results may be read only after this wait: it ensures that the thread has finished
        // writing them.
        QVERIFY(thread->wait(QDeadlineTimer(60000)));
        QCOMPARE(json_read, allowed);
        QCOMPARE(decode_failure, !allowed);
        QCOMPARE(finished, allowed);
        QCOMPARE(keys, QStringList{QString(depth, u'[')});
    }

    void parse_wwan0_status_fills_missing_keys_with_their_defaults() {
        const json element = {{"id", "wwan0"}, {"is_up", true}, {"proto", "dhcp"}, {"ipaddrs", {{{"addr", "10.2.0.5"}}}}};
        const auto record = wifi_config::parse_wwan0_status(json::array({element}));
        QVERIFY(record.has_value());
        // A missing prefix stays null, while the other missing members become empty text or an
        // empty array. With a null prefix, wwan_overlaps_device goes by the netmask instead.
        QVERIFY(record->prefix.is_null());
        QVERIFY(record->netmask == json(""));
        QVERIFY(record->gateway == json(""));
        QVERIFY(record->dns == json::array());
        QVERIFY(record->ifname == json(""));
        QVERIFY(record->ssid_name == json(""));
    }

    void json_value_text_data() {
        QTest::addColumn<Doc>("value_doc");
        QTest::addColumn<QString>("expected");
        // Text comes out as it is, without the quotes a JSON dump would add and without trimming.
        // Null gives empty text and not the word null; the other kinds appear as JSON writes them.
        row("text") << json(" x ") << QStringLiteral(" x ");
        row("null") << json(nullptr) << QString();
        row("booleans") << json(true) << QStringLiteral("true");
        row("integer") << json(42) << QStringLiteral("42");
        row("float") << json(1.5) << QStringLiteral("1.5");
        row("leading U+FEFF kept") << json("\xEF\xBB\xBFHome") << QStringLiteral(u"\uFEFFHome");
    }
    void json_value_text() {
        QFETCH(Doc, value_doc);
        const json& value = value_doc.value;
        QFETCH(QString, expected);
        QCOMPARE(wifi_config::json_value_text(value), expected);
    }

    // Whether a WWAN lease lies on the device's own addresses (the device at 192.168.1.1).
    void wwan_overlaps_device_data() {
        QTest::addColumn<Doc>("prefix_doc");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<Doc>("netmask_doc");
        QTest::addColumn<Doc>("gateway_doc");
        QTest::addColumn<bool>("overlaps");
        row("/24 holding it") << json(24) << QStringLiteral("192.168.1.23") << Doc{""} << Doc{"192.168.1.254"} << true;
        row("/24 elsewhere") << json(24) << QStringLiteral("192.168.50.23") << Doc{"255.255.255.0"} << Doc{"192.168.50.1"} << false;
        row("/16 holding it") << json(16) << QStringLiteral("192.168.7.9") << Doc{""} << Doc{"192.168.0.1"} << true;
        row("/23 holding it") << json(23) << QStringLiteral("192.168.0.40") << Doc{""} << Doc{"192.168.0.1"} << true;
        row("/23 beside it") << json(23) << QStringLiteral("192.168.2.40") << Doc{""} << Doc{"192.168.2.1"} << false;
        row("/25 holding it") << json(25) << QStringLiteral("192.168.1.100") << Doc{""} << Doc{"192.168.1.126"} << true;
        row("/25 beside it") << json(25) << QStringLiteral("192.168.1.200") << Doc{""} << Doc{"192.168.1.254"} << false;
        row("/30 holding it") << json(30) << QStringLiteral("192.168.1.2") << Doc{""} << Doc{"192.168.1.3"} << true;
        row("/30 beside it") << json(30) << QStringLiteral("192.168.1.5") << Doc{""} << Doc{"192.168.1.6"} << false;
        row("prefix as text") << json("24") << QStringLiteral("192.168.1.77") << Doc{""} << Doc{""} << true;
        row("the prefix before the netmask")
            << json(25) << QStringLiteral("192.168.1.200") << Doc{"255.255.255.0"} << Doc{""} << false;
        row("netmask without a prefix")
            << json(nullptr) << QStringLiteral("192.168.1.77") << Doc{"255.255.255.0"} << Doc{"192.168.1.254"} << true;
        row("netmask without a prefix, elsewhere")
            << json(nullptr) << QStringLiteral("10.1.2.3") << Doc{"255.0.0.0"} << Doc{"10.0.0.1"} << false;
        row("gateway alone at the device") << json(nullptr) << QStringLiteral("10.1.2.3") << Doc{""} << Doc{"192.168.1.1"} << true;
        row("gateway alone elsewhere") << json(nullptr) << QStringLiteral("192.168.1.77") << Doc{""} << Doc{"192.168.1.254"} << false;
        row("gateway at the device, range elsewhere")
            << json(8) << QStringLiteral("10.0.0.5") << Doc{""} << Doc{" 192.168.1.1 "} << true;
        row("nothing to judge") << json(nullptr) << QStringLiteral("192.168.1.77") << Doc{nullptr} << Doc{nullptr} << false;
        row("prefix 0 holds every address") << json(0) << QStringLiteral("10.1.2.3") << Doc{""} << Doc{"10.0.0.1"} << true;
        row("prefix 0 as text") << json("0") << QStringLiteral("172.16.0.9") << Doc{"255.255.255.0"} << Doc{""} << true;
        row("netmask 0.0.0.0 holds every address")
            << json(nullptr) << QStringLiteral("10.1.2.3") << Doc{"0.0.0.0"} << Doc{"10.0.0.1"} << true;
        row("a prefix that is no prefix") << json(40) << QStringLiteral("192.168.1.77") << Doc{"garbage"} << Doc{""} << false;
    }
    void wwan_overlaps_device() {
        QFETCH(Doc, prefix_doc);
        QFETCH(QString, ip);
        QFETCH(Doc, netmask_doc);
        QFETCH(Doc, gateway_doc);
        QFETCH(bool, overlaps);
        WwanRecord wwan{ip, prefix_doc.value, netmask_doc.value, gateway_doc.value, json::array(), "", ""};
        QCOMPARE(wifi_config::wwan_overlaps_device(wwan, QStringLiteral("192.168.1.1")), overlaps);
        // A device known by a name, not an address, is never judged to clash.
        QVERIFY(!wifi_config::wwan_overlaps_device(wwan, QStringLiteral("router.lan")));
    }
};

WIFI_CONFIG_TEST_APPLESS_MAIN(TestParsers)
#include "test_parsers.moc"
