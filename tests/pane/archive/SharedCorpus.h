#pragma once

#include <QFileInfo>
#include <QTest>

// The archives written by real tools lie beside the checkout (ZERAN_MHTML_CORPUS). Where they are
// missing a test that reads them fails, so that a run elsewhere does not pass without having read
// one; ZERAN_SKIP_CORPUS=1 turns the failure into a skip for a caller who knows.
#define ZERAN_REQUIRE_SHARED_CORPUS()                                                              \
    do {                                                                                           \
        if (QFileInfo::exists(QStringLiteral(ZERAN_MHTML_CORPUS)))                                 \
            break;                                                                                 \
        if (qEnvironmentVariableIntValue("ZERAN_SKIP_CORPUS") == 1)                                \
            QSKIP("no shared archive corpus at " ZERAN_MHTML_CORPUS " (ZERAN_SKIP_CORPUS=1)");     \
        QFAIL("the shared archive corpus is missing at " ZERAN_MHTML_CORPUS                        \
              ": put it there (or configure with -DZERAN_MHTML_CORPUS=<folder>), or run with "     \
              "ZERAN_SKIP_CORPUS=1 to skip the tests that read it");                               \
    } while (false)
