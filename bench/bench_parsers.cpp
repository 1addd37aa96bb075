// Times extract_luci_ssids on a normal scan page and on hostile pages of the same sizes, and
// prints MB/s for each and its cost against the normal page (budget: at most 3 times).
// Run: build/bench/bench_parsers [megabytes...]  (MB here: 2^20 UTF-16 units)
#include "web_ui/parsers.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using wifi_config::extract_luci_ssids;

namespace {

QString repeat_to(const QString& unit, qsizetype bytes) {
    QString page;
    page.reserve(bytes + unit.size());
    while (page.size() < bytes) page += unit;
    return page;
}

QString normal_page(qsizetype bytes) {
    // Ordinary markup with one real scan result in the middle.
    QString filler = repeat_to(QStringLiteral("<div class=\"cbi-value\"><label>Field</label><input name=\"x\" value=\"y\"/></div>\n"),
                               bytes / 2);
    return filler +
           QStringLiteral("<script>cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', {\"Home\": \"Home\", \"Caf&eacute;\": "
                          "\"Cafe\"}, '', '-- custom --');</script>"
                          "<select id=\"cbid.wireless.wifi0.sta0_ssid\"><option value=\"Home\">Home</option></select>") +
           filler;
}

struct Case {
    const char* name;
    std::function<QString(qsizetype)> build;
};

double seconds_for(const QString& page, int rounds) {
    QElapsedTimer timer;
    timer.start();
    qsizetype found = 0;
    for (int i = 0; i < rounds; ++i) found += extract_luci_ssids(page).size();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9 / rounds;
    if (found < 0) std::puts("");  // keeps the call from being optimised away
    return seconds;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::vector<double> sizes_mb;
    for (int i = 1; i < argc; ++i) sizes_mb.push_back(std::atof(argv[i]));
    if (sizes_mb.empty()) sizes_mb = {1, 4, 8};

    const std::vector<Case> cases = {
        {"normal page", normal_page},
        {"combobox prefixes without end",
         [](qsizetype n) { return repeat_to(QStringLiteral("cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', {"), n); }},
        {"unclosed select", [](qsizetype n) { return repeat_to(QStringLiteral("<select id=\"x_sta0_ssid\">"), n); }},
        {"select tags without >", [](qsizetype n) { return repeat_to(QStringLiteral("<select id=\"a_sta0_ssid\" "), n); }},
        {"options without >",
         [](qsizetype n) {
             return QStringLiteral("<select id=\"sta0_ssid\">") + repeat_to(QStringLiteral("<option value='a' "), n) +
                    QStringLiteral("</select>");
         }},
        {"deep brace nesting",
         [](qsizetype n) {
             return QStringLiteral("cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', ") + repeat_to(QStringLiteral("{"), n / 2) +
                    repeat_to(QStringLiteral("}"), n / 2);
         }},
        {"key quotes and backslashes",
         [](qsizetype n) {
             return QStringLiteral("cbi_combobox_init('cbid.wireless.wifi0.sta0_ssid', {") + repeat_to(QStringLiteral("'\\'"), n) +
                    QStringLiteral("},");
         }},
        {"entity flood", [](qsizetype n) { return repeat_to(QStringLiteral("&amp;&notit;&#x80;&bogus"), n); }},
    };

    std::printf("%-34s %8s %12s %10s %10s\n", "page", "MB", "ms", "MB/s", "x normal");
    for (const double mb : sizes_mb) {
        const auto bytes = static_cast<qsizetype>(mb * 1024 * 1024);
        double normal_seconds_per_mb = 0;
        for (const Case& c : cases) {
            const QString page = c.build(bytes);
            const double page_mb = static_cast<double>(page.size()) / (1024 * 1024);
            const double seconds = seconds_for(page, 3);
            if (normal_seconds_per_mb == 0) normal_seconds_per_mb = seconds / page_mb;  // the first case is the normal page
            std::printf("%-34s %8.2f %12.1f %10.1f %10.2f\n", c.name, page_mb, seconds * 1000, page_mb / seconds,
                        seconds / page_mb / normal_seconds_per_mb);
        }
    }
    return 0;
}
