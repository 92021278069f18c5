#pragma once

#include <QByteArray>
#include <QtGlobal>

// The reliability suite runs short in every test pass and long on demand (SILKROW_LONG=1).
inline bool LongRun() {
    return qEnvironmentVariableIntValue("SILKROW_LONG") != 0;
}

// A long run takes far longer than the five minutes QtTest allows a test function before its
// watchdog aborts it, so it gets two hours unless QTEST_FUNCTION_TIMEOUT says otherwise. The
// watchdog reads that variable when the tests begin: call this from the test object's constructor.
inline void AllowLongRun() {
    if (LongRun() && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) {
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(2 * 60 * 60 * 1000));
    }
}
