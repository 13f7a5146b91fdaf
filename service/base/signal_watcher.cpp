/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal: the handler writes the signal number as one
 * byte into one end of a socket pair, and a QSocketNotifier on the other end reads it in the event
 * loop and emits stopRequested.
 */
#include "base/signal_watcher.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace lumeq::service {

namespace {

// File-scope, since a handler gets no object; -1 after destruction.
int writeEnd = -1;

void onSignal(int signalNumber) {
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Only write() here, as a handler may make async-signal-safe calls alone.
    [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
}

}  // namespace

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent) {
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_);
    writeEnd = fds_[0];
    notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalWatcher::readSignal);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) sigaction(signalNumber, &action, nullptr);
    // A listener that goes away mid-write must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
}

SignalWatcher::~SignalWatcher() {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) std::signal(signalNumber, SIG_DFL);
    writeEnd = -1;
    close(fds_[0]);
    close(fds_[1]);
}

void SignalWatcher::readSignal() {
    unsigned char byte = 0;
    if (read(fds_[1], &byte, 1) == 1) emit stopRequested(byte);
}

}  // namespace lumeq::service
