// Times extract_luci_ssids on a normal scan page and on hostile pages of the same sizes, and
// prints MB/s for each and its cost against the normal page (budget: at most 3 times), with the
// time of each phase of the reading and the process's peak memory so far, so that a figure
// measured on another machine can be traced to its phase.
// Run: build/bench/bench_parsers [megabytes...]  (MB here: 2^20 UTF-16 units)
#include "web_ui/scan_page.h"

#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#ifdef __unix__
#include <sys/resource.h>
#endif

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

struct Timing {
    double seconds = 0;                  // one reading
    wifi_config::SsidPagePhases phases;  // summed over the rounds
};

Timing time_reading(const QString& page, int rounds) {
    Timing timing;
    QElapsedTimer timer;
    timer.start();
    qsizetype found = 0;
    for (int i = 0; i < rounds; ++i) found += extract_luci_ssids(page, &timing.phases).size();
    timing.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9 / rounds;
    if (found < 0) std::puts("");  // keeps the call from being optimised away
    return timing;
}

// The process's peak resident memory so far, in MB; 0 where the system does not say.
double peak_rss_mb() {
#ifdef __unix__
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return static_cast<double>(usage.ru_maxrss) / 1024;  // KB on Linux
#endif
    return 0;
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

    std::printf("%-31s %6s %9s %7s %8s | %8s %8s %8s %8s %8s | %8s\n", "page", "MB", "ms", "MB/s", "x normal", "entities", "combobox",
                "keys", "select", "filter", "peak MB");
    for (const double mb : sizes_mb) {
        const auto bytes = static_cast<qsizetype>(mb * 1024 * 1024);
        double normal_seconds_per_mb = 0;
        for (const Case& c : cases) {
            const QString page = c.build(bytes);
            const double page_mb = static_cast<double>(page.size()) / (1024 * 1024);
            constexpr int rounds = 3;
            const Timing timing = time_reading(page, rounds);
            const double seconds = timing.seconds;
            if (normal_seconds_per_mb == 0) normal_seconds_per_mb = seconds / page_mb;  // the first case is the normal page
            auto ms = [&](qint64 ns) { return static_cast<double>(ns) / 1e6 / rounds; };
            std::printf("%-31s %6.2f %9.1f %7.1f %8.2f | %8.1f %8.1f %8.1f %8.1f %8.1f | %8.0f\n", c.name, page_mb, seconds * 1000,
                        page_mb / seconds, seconds / page_mb / normal_seconds_per_mb, ms(timing.phases.entities_ns),
                        ms(timing.phases.combobox_ns), ms(timing.phases.keys_ns), ms(timing.phases.select_ns),
                        ms(timing.phases.filter_ns), peak_rss_mb());
        }
    }
    return 0;
}
