/*
 * Carries out one POST with curl and turns its outcome into an HttpResult. Refusal vets the
 * address and header fields beforehand; Run then parses the address again, builds the header list,
 * configures the handle and blocks while curl calls back. The callbacks collect headers into the
 * shared result and the body into m_body, both counted by Admit. Finish then sorts the outcome
 * into an error or a body; the caller of Run must mark the state done afterwards.
 */
#include "platform/net/HttpTransfer.h"

#include "platform/net/HostNames.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <string_view>

namespace platform {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
// Owns text allocated by curl, which must be released with curl_free. It also covers the early
// return in Part.
struct CurlText {
    char* text = nullptr;
    ~CurlText() { curl_free(text); }
};

using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

UrlHandle ParseAddress(const std::string& address)
{
    UrlHandle url(curl_url());
    // With no flags set curl insists on a scheme, so "example.com/x" counts as malformed.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return nullptr;
    return url;
}

// Returns empty text when the part is absent.
std::string Part(CURLU* url, CURLUPart part)
{
    CurlText value;
    if (curl_url_get(url, part, &value.text, 0) != CURLUE_OK || !value.text) return {};
    std::string text(value.text);
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Field names are tokens; values may not break the line. Anything else would let a caller's
// text inject extra request fields.
bool IsFieldNameSafe(std::string_view name)
{
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

bool IsFieldValueSafe(std::string_view value)
{
    // NUL is refused too, because the header line later reaches curl as a C string and would end
    // there.
    return std::none_of(value.begin(), value.end(),
                        [](unsigned char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// A timeout is not in this list, so it is reported as a failure without the offline hint.
bool IsProbablyOffline(CURLcode code)
{
    return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY
        || code == CURLE_COULDNT_CONNECT || code == CURLE_SEND_ERROR;
}

} // namespace

// Keeps references only, so all three arguments must outlive the transfer.
HttpTransfer::HttpTransfer(const HttpSettings& settings, const HttpPost& post, HttpExchangeState& state)
    : m_settings(settings), m_post(post), m_state(state)
{
}

void HttpTransfer::EnsureCurlReady()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::optional<std::string> HttpTransfer::Refusal(const HttpSettings& settings, const HttpPost& post,
                                                 bool& probablyOffline)
{
    // Cleared first, so of all the refusals only the reserved-name one below reports offline.
    probablyOffline = false;
    UrlHandle url = ParseAddress(post.address);
    if (!url) return fmt::format("Malformed address: {}", post.address);

    std::string scheme = Lower(Part(url.get(), CURLUPART_SCHEME));
    std::string host = Part(url.get(), CURLUPART_HOST);
    if (scheme == "http") {
        if (!settings.allowPlainHttpToLoopback)
            return fmt::format("Plain http is not allowed: {}", post.address);
        if (!IsLoopbackHost(host))
            return fmt::format("Plain http is allowed only to loopback hosts: {}", post.address);
    } else if (scheme != "https") {
        return fmt::format("Unsupported scheme in address: {}", post.address);
    }

    if (!IsFieldValueSafe(post.contentType))
        return std::string("Refused request field: Content-Type");
    for (const auto& [name, value] : post.headers) {
        if (!IsFieldNameSafe(name) || !IsFieldValueSafe(value))
            return fmt::format("Refused request field: {}", name);
    }

    // Checked last, so a bad scheme or field is reported as such even for a reserved name.
    if (IsReservedInvalidName(host)) {
        probablyOffline = true;
        return fmt::format("Could not resolve host: {}", host);
    }
    return std::nullopt;
}

void HttpTransfer::Run()
{
    EnsureCurlReady();
    UrlHandle url = ParseAddress(m_post.address);
    // Declared after url and therefore destroyed before it, so the easy handle never outlives the
    // URL handle it refers to.
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!url || !curl) {
        m_state.result.error = "Could not start the request";
        return;
    }

    std::unique_ptr<curl_slist, ListDeleter> headers;
    auto append = [&headers](const std::string& line) {
        // The append returns the list head, which is new on the first call, so ownership is
        // released and taken back each time.
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    };
    append("Content-Type: " + m_post.contentType);
    for (const auto& [name, value] : m_post.headers) append(name + ": " + value);
    // A name with no value removes curl's own Expect header, so a larger body is sent without
    // first waiting for a 100 answer.
    append("Expect:");

    // Starts empty so that Finish can tell whether curl wrote a message.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Configure(curl.get(), url.get(), headers.get(), errorBuffer);
    CURLcode code = curl_easy_perform(curl.get());
    // Stays 0 when no response arrived.
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    Finish(code, errorBuffer, status);
}

void HttpTransfer::Configure(CURL* curl, CURLU* url, curl_slist* headers, char* errorBuffer)
{
    // The parsed handle is the one checked by Refusal, so curl connects to that very host.
    curl_easy_setopt(curl, CURLOPT_CURLU, url);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, m_settings.allowPlainHttpToLoopback ? "http,https" : "https");
    // A redirect is not followed, so the request stays with the checked host, and a 302 ends in
    // Finish as a failed status.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for timeouts, which would be unsound with several worker
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being contacted.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (m_settings.trustedCaFile) {
        std::string caFile = m_settings.trustedCaFile->string();
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str()); // curl copies the text
        // Clears the default certificate directory, so it does not add to the given file.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_settings.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_settings.totalTimeout.count()));
    // Lets curl stop early when the announced length is too large; Admit covers responses that
    // announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_settings.maxResponseBytes));

    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // The explicit size lets the body contain NUL bytes. curl does not copy the body, so m_post
    // must stay unchanged until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_post.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_post.body.data());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    // Progress reporting is off by default, and without this line OnProgress would never run and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
}

// Headers and body share one count, which is not reset between response blocks. With a limit of
// 100, 60 header bytes and 40 body bytes pass, while one more sets m_tooLarge for good.
bool HttpTransfer::Admit(std::size_t bytes)
{
    m_receivedBytes += bytes;
    if (m_receivedBytes > m_settings.maxResponseBytes) m_tooLarge = true;
    return !m_tooLarge;
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    std::size_t bytes = size * count;
    // Taking fewer bytes than offered makes curl end the transfer with a write error.
    if (!transfer.Admit(bytes)) return 0;
    transfer.m_body.append(data, bytes);
    return bytes;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    std::size_t bytes = size * count;
    if (!transfer.Admit(bytes)) return 0;
    std::string_view line(data, bytes);
    auto& headers = transfer.m_state.result.headers;
    if (line.starts_with("HTTP/")) {
        headers.Clear(); // a new response block (after an interim 1xx answer)
        return bytes;
    }
    std::string name, value;
    // The blank line that ends the block fails to split and is skipped, yet its bytes still count
    // as handled.
    if (HttpHeaders::SplitLine(line, name, value)) headers.Add(std::move(name), std::move(value));
    return bytes;
}

int HttpTransfer::OnProgress(void* self, long long, long long, long long, long long)
{
    auto& transfer = *static_cast<HttpTransfer*>(self);
    // A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Finish reports as
    // cancelled.
    return transfer.m_state.abort.load(std::memory_order_relaxed) ? 1 : 0;
}

void HttpTransfer::Finish(CURLcode code, const char* errorBuffer, long status)
{
    HttpResult& result = m_state.result;
    result.status = status;
    // Tested before the general failure, because a refusal by Admit reaches here as a mere write
    // error.
    if (m_tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = fmt::format("Response larger than {} bytes", m_settings.maxResponseBytes);
        return;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "Request cancelled";
        return;
    }
    if (code != CURLE_OK) {
        // Prefers curl's detailed message and falls back to the generic text for the code.
        std::string detail = errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code);
        result.error = fmt::format("Request failed: {}", detail);
        result.probablyOffline = IsProbablyOffline(code);
        return;
    }
    if (status < 200 || status > 299) {
        result.error = fmt::format("Response status {} does not indicate success", status);
        return;
    }
    // The one place that sets the body, so IsSuccess holds only for a 2xx status. The body of any
    // other response is dropped with the transfer.
    result.body = std::move(m_body);
}

} // namespace platform
