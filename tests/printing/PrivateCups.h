#pragma once

#include "tests/support/CupsServer.h"

#include <gtest/gtest.h>

namespace bp::printing_test {

// A test with its own scheduler, started before the test body; skipped where
// no private scheduler can run.
class PrivateCups : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        if (!test::CupsServer::available(&why)) GTEST_SKIP() << why.toStdString();
        ASSERT_TRUE(cups.start(&why)) << why.toStdString();
    }

    void addPdfQueue(const QString& name) {
        QString error;
        ASSERT_TRUE(cups.addPdfQueue(name, &error)) << error.toStdString();
    }
    void addZplQueue(const QString& name) {
        QString error;
        ASSERT_TRUE(cups.addZplQueue(name, &error)) << error.toStdString();
    }
    void waitForJobs() {
        QString error;
        ASSERT_TRUE(cups.waitForJobs(&error)) << error.toStdString();
    }

    test::CupsServer cups;
};

} // namespace bp::printing_test
