/*
 * Runs each fetch as a chain of checked hops. A CheckedFetch first resolves the anchor's host
 * once. Then for each hop it checks the scheme, resolves the host, connects to the first resolved
 * address hopAllowed accepts and waits for the head; a redirect drops that reply and starts the
 * next hop, and anything else is emitted as answered. A refusal or abort sets ended_, after which
 * late resolver answers are dropped. The shared network object supplies the resolver, the access
 * manager and its cookie jar, and cookies are stored and sent under the host name by hand.
 */
#include "net/checked_network.h"

#include <QHostInfo>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>

#include "base/log.h"
#include "net/address_range.h"

namespace lumeq::service {

namespace {

// A 3xx outside these codes, or a redirect without Location, is taken as the final answer.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// An address as a log line or an error answer shows it: without user part and query.
QString shown(const QUrl& address) {
    return address.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

}  // namespace

HostResolver systemResolver() {
    return [](const QString& host, QObject* context, std::function<void(const QList<QHostAddress>&)> done) {
        // The context ties the lookup to the fetch: if it is destroyed first, done is never
        // called.
        QHostInfo::lookupHost(host, context, [done = std::move(done)](const QHostInfo& info) { done(info.addresses()); });
    };
}

CheckedNetwork::CheckedNetwork(HostResolver resolver, QObject* parent)
    : QObject(parent), resolver_(std::move(resolver)) {
    // A proxy would make the connection somewhere else than to the address checked.
    manager_.setProxy(QNetworkProxy::NoProxy);
}

CheckedFetch* CheckedNetwork::get(const Request& request, QObject* parent) {
    return new CheckedFetch(*this, request, parent);
}

CheckedFetch::CheckedFetch(CheckedNetwork& network, CheckedNetwork::Request request, QObject* parent)
    : QObject(parent), network_(&network), request_(std::move(request)), url_(request_.address) {
    // The anchor is resolved once and its addresses serve every hop, redirects included.
    resolve(request_.anchor.host(), [this](const QList<QHostAddress>& anchor) {
        anchor_ = anchor;
        hop(request_.address);
    });
}

CheckedFetch::~CheckedFetch() {
    // Deletion ends the fetch the same way abort does, so no signal follows; the reply itself is
    // deleted later, from the event loop.
    abort();
    if (reply_) reply_->deleteLater();
}

void CheckedFetch::abort() {
    ended_ = true;
    if (!reply_) return;
    // Disconnected first, so the finish that aborting causes reaches no slot, neither this fetch's
    // nor a listener's on the reply.
    reply_->disconnect();
    reply_->abort();
}

void CheckedFetch::resolve(const QString& host, std::function<void(const QList<QHostAddress>&)> then) {
    // With the network gone no lookup is made and the fetch simply stays silent.
    if (!network_) return;
    network_->resolver_(host, this, [this, then = std::move(then)](const QList<QHostAddress>& addresses) {
        // A lookup answering after abort or a refusal is ignored.
        if (!ended_) then(addresses);
    });
}

void CheckedFetch::hop(const QUrl& address) {
    url_ = address;
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))
        return refuse(Refusal::Scheme, QStringLiteral("%1: neither http nor https").arg(shown(address)));
    resolve(address.host(), [this](const QList<QHostAddress>& addresses) {
        if (addresses.isEmpty())
            return refuse(Refusal::NoAddress, QStringLiteral("%1: %2 has no address").arg(shown(url_), url_.host()));
        // Only the first allowed address is tried; if none is allowed, the refusal names the first
        // resolved one and its range.
        for (const QHostAddress& resolved : addresses)
            if (hopAllowed(anchor_, resolved)) return connectTo(resolved);
        refuse(Refusal::Address, QStringLiteral("%1 goes to %2 (%3), where %4 does not")
                                     .arg(shown(url_), addresses.first().toString(),
                                          rangeName(addressRange(addresses.first())), shown(request_.anchor)));
    });
}

void CheckedFetch::connectTo(const QHostAddress& address) {
    if (!network_) return;
    QUrl direct = url_;
    direct.setHost(address.toString());
    QNetworkRequest request(direct);
    // The name, not the address, for virtual hosts, certificates and SNI.
    request.setRawHeader("Host", url_.authority(QUrl::FullyEncoded | QUrl::RemoveUserInfo).toLatin1());
    if (url_.scheme() == QLatin1String("https")) request.setPeerVerifyName(url_.host());
    // HTTP/2 would name the address as the authority instead of the host.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Cookies are kept by name too; the jar would file them under the address.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Looked up under the name in url_, the same key headIn stores them under.
    if (const QList<QNetworkCookie> cookies = network_->manager_.cookieJar()->cookiesForUrl(url_); !cookies.isEmpty())
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    // stallMs bounds a stretch without data on this hop, not the whole download.
    request.setTransferTimeout(request_.stallMs);
    // The request's own headers go out on every hop, after those set above.
    for (const auto& [name, value] : request_.headers) request.setRawHeader(name, value);
    reply_ = network_->manager_.get(request);
    reply_->setReadBufferSize(request_.readBufferSize);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &CheckedFetch::headIn);
    connect(reply_, &QNetworkReply::finished, this, &CheckedFetch::headIn);  // when it failed before a head came
}

void CheckedFetch::headIn() {
    QNetworkReply* reply = reply_;
    // Disconnected from this fetch first, so headIn runs once per reply, whichever of the two
    // signals comes first.
    reply->disconnect(this);
    if (network_)
        network_->manager_.cookieJar()->setCookiesFromUrl(
            reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>(), url_);
    const QByteArray location = reply->rawHeader("Location");
    // A status that is no redirect, or a failure with no status at all, is the answer; the reply
    // stays in reply_ and so belongs to this fetch.
    if (!isRedirect(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()) || location.isEmpty()) {
        emit answered(reply);
        return;
    }
    reply_ = nullptr;
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
    // Location may be relative; it is resolved against the hop it came from, not the first
    // address.
    const QUrl next = url_.resolved(QUrl::fromEncoded(location));
    // Counted before the check: five redirects are followed, the sixth is refused.
    if (++redirects_ > CheckedNetwork::maxRedirects)
        return refuse(Refusal::Redirects,
                      QStringLiteral("%1: more than %2 redirects").arg(shown(request_.address)).arg(CheckedNetwork::maxRedirects));
    // A step from http up to https is followed; only a step down from https is refused.
    if (url_.scheme() == QLatin1String("https") && next.scheme() == QLatin1String("http"))
        return refuse(Refusal::Scheme, QStringLiteral("%1: a redirect from https to http").arg(shown(url_)));
    hop(next);
}

void CheckedFetch::refuse(Refusal refusal, const QString& why) {
    // ended_ makes later resolver answers drop out, so a refused fetch never connects.
    ended_ = true;
    logLine(QStringLiteral("not fetched: ") + why);
    emit refused(refusal, why);
}

}  // namespace lumeq::service
