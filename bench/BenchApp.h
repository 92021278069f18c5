#pragma once

#include <QByteArray>
#include <QtGlobal>

// The one application object a benchmark program's pictures and windows need, made on first use.
// It draws off screen unless the environment names a platform, or (with `followDisplay`) a display.
template <typename Application> Application& BenchApp(const char* name, bool followDisplay) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        (!followDisplay || qEnvironmentVariableIsEmpty("DISPLAY"))) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    static Application app(argc, argv);
    return app;
}
