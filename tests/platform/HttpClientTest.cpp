/*
 * Checks how HttpClient hands answers back, using a server run by the test itself. A finished
 * transfer only queues its callback on the dispatcher, and the callback runs inside runPending,
 * unless the client has been destroyed by then.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "doubles/LocalHttpServer.h"
#include "engine/core/Dispatcher.h"

using game::testing::LocalHttpServer;
using platform::HttpClient;
using platform::HttpResponse;

TEST(HttpClient, AnAnswerComesThroughTheMainThreadQueue) {
    LocalHttpServer server;
    server.answer(201, "made");
    engine::MainThreadDispatcher dispatcher;
    HttpClient http(dispatcher);
    std::vector<HttpResponse> answers;
    http.get(server.base() + "/x?a=1", 2, [&](const HttpResponse& r) { answers.push_back(r); });
    ASSERT_TRUE(http.waitIdle(5));
    // waitIdle waits for the transfer and not for the callback, so the answer is in but nobody has
    // been told yet.
    EXPECT_TRUE(answers.empty());
    dispatcher.runPending();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].status, 201);
    EXPECT_EQ(answers[0].body, "made");
    EXPECT_EQ(server.requests().at(0).target, "/x?a=1");
}

// A client that goes away while a request waits stops it at once and never
// runs its answer, even one already queued.
TEST(HttpClient, GoingAwayStopsTransfersAndDropsTheirAnswers) {
    LocalHttpServer server;
    engine::MainThreadDispatcher dispatcher;
    int answered = 0;
    auto http = std::make_unique<HttpClient>(dispatcher);
    http->get(server.base() + "/fast", 2, [&](const HttpResponse&) { ++answered; });
    ASSERT_TRUE(http->waitIdle(5));
    server.answer(200, "late", 30);
    http->get(server.base() + "/slow", 60, [&](const HttpResponse&) { ++answered; });
    EXPECT_EQ(http->inFlight(), 1);

    auto started = std::chrono::steady_clock::now();
    // At this point one answer is queued and one transfer is in flight, so the count of 0 below
    // covers both.
    http.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    dispatcher.runPending();
    EXPECT_EQ(answered, 0);
}
