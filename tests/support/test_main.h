#pragma once

// The test programs' entry: Qt Test's own (QTEST_MAIN, QTEST_GUILESS_MAIN, QTEST_APPLESS_MAIN),
// whose process then ends as the programs' does (platform/process_end.h says why): on Windows
// directly, once the test object and the application are gone, with Qt Test's exit code.
#include <QTest>

namespace wifi_config::testing {

[[noreturn]] void end_test_process(int exit_code);

}  // namespace wifi_config::testing

// As QTEST_MAIN_WRAPPER in qtest.h, with the run in a function of its own.
#define WIFI_CONFIG_TEST_MAIN_WRAPPER(TestObject, ...)                             \
    static int wifi_config_run_tests(int argc, char* argv[]) {                     \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();         \
        __VA_ARGS__                                                                \
        TestObject tc;                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                 \
        return QTest::qExec(&tc, argc, argv);                                      \
    }                                                                              \
    int main(int argc, char* argv[]) {                                             \
        wifi_config::testing::end_test_process(wifi_config_run_tests(argc, argv)); \
    }

#define WIFI_CONFIG_TEST_MAIN(TestObject) WIFI_CONFIG_TEST_MAIN_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define WIFI_CONFIG_TEST_GUILESS_MAIN(TestObject) WIFI_CONFIG_TEST_MAIN_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define WIFI_CONFIG_TEST_APPLESS_MAIN(TestObject) WIFI_CONFIG_TEST_MAIN_WRAPPER(TestObject)
