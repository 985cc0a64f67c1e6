#include "data/HttpsClient.h"

#include <curl/curl.h>

#include <mutex>

namespace {

std::once_flag g_curlInit;
bool g_curlReady = false;

struct Sink {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, n);
    return n;
}

}  // namespace

HttpsClient::HttpsClient() {
    std::call_once(g_curlInit, [] { g_curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!g_curlReady) return;
    handle_ = curl_easy_init();
    multi_ = curl_multi_init();
}

HttpsClient::~HttpsClient() {
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

void HttpsClient::Cancel() {
    cancelled_ = true;
    // Wakes a waiting exchange at once instead of at its next poll.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

namespace {

// Runs the transfer on the multi handle, looking at the cancel flag after every wake-up.
CURLcode Perform(CURLM* multi, CURL* curl, const std::atomic<bool>& cancelled) {
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    for (;;) {
        if (cancelled) break;
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            result = CURLE_GOT_NOTHING;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) result = msg->data.result;
            break;
        }
        // The time-outs set on the transfer still apply; the poll only bounds one wait.
        if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    curl_multi_remove_handle(multi, curl);
    return result;
}

}  // namespace

HttpsResult HttpsClient::PostJson(const std::string& url, const std::string& body,
                                  const HttpsOptions& options) {
    HttpsResult result;
    CURL* curl = static_cast<CURL*>(handle_);
    if (!curl || !multi_) {
        result.error = "no HTTP client";
        return result;
    }
    if (cancelled_) {
        result.error = "cancelled";
        return result;
    }
    curl_easy_reset(curl);  // keeps the open connections, drops the last call's options

    Sink sink{&result.body, options.maxReplyBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: application/json; charset=UTF-8");
    headers = curl_slist_append(headers, "Accept: application/json");

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    // A redirected call is still the same POST with the same body.
    curl_easy_setopt(curl, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        // A configured CA is the only one trusted: the system's certificate folder is left out.
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // called from worker threads
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode rc = Perform(static_cast<CURLM*>(multi_), curl, cancelled_);
    curl_slist_free_all(headers);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);

    if (rc != CURLE_OK) {
        result.error = sink.overflow ? std::string("reply too large")
                       : cancelled_  ? std::string("cancelled")
                                     : std::string(curl_easy_strerror(rc));
        if (errorText[0]) result.error += std::string(": ") + errorText;
        result.body.clear();
        return result;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.ok = true;
    return result;
}

std::optional<std::string> HttpsTransport::Post(const std::string& method, const std::string& body,
                                                std::size_t maxReplyBytes) {
    HttpsOptions options;
    options.caFile = endpoint_.caFile;
    options.connectTimeoutMs = endpoint_.connectTimeoutMs;
    options.totalTimeoutMs = endpoint_.totalTimeoutMs;
    options.maxReplyBytes = maxReplyBytes;
    HttpsResult result = client_.PostJson(endpoint_.baseUrl + method, body, options);
    if (!result.ok) return std::nullopt;
    return std::move(result.body);
}
