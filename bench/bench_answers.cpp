// Peak memory and time of one device answer at and beyond the body limit: each case runs in a
// child process of its own (peak memory only grows), against a loopback server in this one.
// Run: build/bench/bench_answers
#include "failures.h"
#include "http/http_session.h"
#include "web_ui/scan_page.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

using namespace wifi_config;

namespace {

// VmHWM: the peak of this process image. getrusage's figure is no use in a child, as Linux
// carries it across exec from the parent that forked it.
double peak_rss_mb() {
    // Stays 0 when the file can't be opened or has no VmHWM line, so a failed reading prints as a
    // figure, not as an error.
    double kilobytes = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "VmHWM: %lf kB", &kilobytes) == 1) break;
        }
        std::fclose(status);
    }
    return kilobytes / 1024;
}

// Reads the second field of statm, the resident pages, and converts at 4096 bytes a page: 25600
// pages give 100 MB.
double current_rss_mb() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096 / (1024 * 1024);
}

// The child: one request, then what it cost.
int fetch(const char* what, const char* url) {
    // Built before the baseline is taken, so the session's own memory counts as "before" and not
    // as growth.
    HttpSession session;  // a web-UI session, as the workers use
    const double before = current_rss_mb();
    QElapsedTimer timer;
    timer.start();
    QString outcome = QStringLiteral("read");
    try {
        const Answer answer = session.get(QString::fromUtf8(url), 120);
        if (std::strcmp(what, "ssids") == 0) outcome = QStringLiteral("%1 SSIDs").arg(extract_luci_ssids(answer.text).size());
        if (std::strcmp(what, "json") == 0) outcome = QStringLiteral("JSON of %1 elements").arg(answer.json().size());
    } catch (const Failure&) {
        outcome = QStringLiteral("refused");
    }
    // The clock is read only here, so the time includes the SSID or JSON reading. The outcome goes
    // last because it may hold spaces; main() parses this line field by field.
    std::printf("%.0f %.0f %.0f %s\n", before, peak_rss_mb() - before, static_cast<double>(timer.elapsed()),
                outcome.toUtf8().constData());
    return 0;
}

// Stays below the given size: for 200 bytes, two elements of 76 bytes after the bracket make 153,
// and a third would pass the limit. The last comma then becomes the closing bracket, so the size
// must leave room for at least one element.
std::string json_document(std::size_t bytes) {
    std::string document = "[";
    const std::string element = R"({"id":"wwan0","is_up":true,"proto":"dhcp","ipaddrs":[{"addr":"10.0.0.23"}]},)";
    while (document.size() + element.size() < bytes) document += element;
    document.back() = ']';
    return document;
}

}  // namespace

int main(int argc, char* argv[]) {
    wifi_config::init_http_library();
    // The child leaves before the bodies and the server below exist; otherwise they would raise
    // its baseline and peak.
    if (argc == 4 && std::strcmp(argv[1], "--fetch") == 0) return fetch(argv[2], argv[3]);
    QCoreApplication app(argc, argv);

    const std::size_t limit = static_cast<std::size_t>(answer_body_limit);
    const std::string page(limit, 'x');
    const std::string document = json_document(limit);
    httplib::Server server;
    server.Get("/page", [&](const httplib::Request&, httplib::Response& r) { r.set_content(page, "text/html"); });
    server.Get("/json", [&](const httplib::Request&, httplib::Response& r) { r.set_content(document, "application/json"); });
    server.Get("/over",
               [&](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(limit + 1, 'x'), "text/html"); });
    server.Get("/endless", [&](const httplib::Request&, httplib::Response& r) {
        // The provider never marks the body as done, so the answer ends only when a write fails
        // because the client has hung up.
        r.set_chunked_content_provider("text/html", [](size_t, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    // Binding first gives the port that the children's addresses need; the thread then serves
    // while this one waits for each child.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    struct Case {
        const char* name;
        const char* what;
        const char* path;
    };
    const Case cases[] = {
        {"16 MB page, read", "read", "/page"},
        {"16 MB page, SSIDs extracted", "ssids", "/page"},
        {"16 MB status document, JSON read", "json", "/json"},
        {"16 MB + 1 byte, announced", "read", "/over"},
        {"endless body, chunked", "read", "/endless"},
    };
    std::printf("%-36s %12s %14s %8s  %s\n", "answer", "RSS before", "peak growth", "ms", "outcome");
    for (const Case& c : cases) {
        QProcess child;
        // The argument order must match what main() passes to fetch(): the kind of reading, then
        // the address.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--fetch"), QString::fromUtf8(c.what),
                     QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QString::fromUtf8(c.path))});
        child.waitForFinished(180000);
        double before = 0;
        double growth = 0;
        double ms = 0;
        char outcome[64] = {};
        // All four fields must parse, so a child that crashed or printed nothing shows as failed.
        // The last one takes the rest of the line, spaces included, up to 63 characters plus the
        // terminator.
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %63[^\n]", &before, &growth, &ms, outcome) == 4) {
            std::printf("%-36s %9.0f MB %11.0f MB %8.0f  %s\n", c.name, before, growth, ms, outcome);
        } else {
            std::printf("%-36s failed\n", c.name);
        }
    }
    // Must come before the join, as the thread stays in its listening loop until the server is
    // stopped.
    server.stop();
    thread.join();
    return 0;
}
