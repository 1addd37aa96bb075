#include "translations.h"

#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QTranslator>

namespace wifi_config {

namespace {

QList<QTranslator*>& installed() {
    static QList<QTranslator*> translators;
    return translators;
}

}  // namespace

void install_translations() {
    install_translations(QLocale::system());
}

bool install_translations(const QLocale& language) {
    remove_translations();
    bool own = false;
    // Built into the program (translations/ in the sources): nothing to find at run time.
    for (const char* name : {"rkv3ma", "qtbase"}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(language, QLatin1String(name), QStringLiteral("_"), QStringLiteral(":/translations"))) {
            QCoreApplication::installTranslator(translator);
            installed().append(translator);
            own = own || QLatin1String(name) == QLatin1String("rkv3ma");
        } else {
            delete translator;
        }
    }
    return own;
}

void remove_translations() {
    for (QTranslator* translator : installed()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed().clear();
}

}  // namespace wifi_config
