#pragma once
// A suite whose tests share one real service, started and on air before the first of them.
#include <gtest/gtest.h>

#include "running_service.h"

namespace lumeq::service {

class SharedServiceTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static RunningService* service_;
};

}  // namespace lumeq::service
