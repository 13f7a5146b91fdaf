// gtest main for the service's tests: a QCoreApplication only, since the service has no windows.
#include <QCoreApplication>

#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // libmpv wants C number formatting
    return RUN_ALL_TESTS();
}
