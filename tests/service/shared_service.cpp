/*
 * Starts one service for the whole suite, failing setup with its log if it never gets on air, and
 * deletes it afterwards.
 */
#include "shared_service.h"

namespace lumeq::service {

RunningService* SharedServiceTest::service_ = nullptr;

void SharedServiceTest::SetUpTestSuite() {
    service_ = new RunningService();
    ASSERT_TRUE(service_->waitUntilOnAir()) << service_->log().toStdString();
}

void SharedServiceTest::TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
}

}  // namespace lumeq::service
