// The shop client against a scripted loopback HTTPS shop and the test keyring.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "core/json.hpp"
#include "shop/shop.hpp"
#include "test_support/fixture_process.hpp"
#include "test_support/paths.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace {

namespace fs = std::filesystem;
using gx::Json;

// Tests fail, rather than skip, unless this variable is exactly "1", because the session token
// lives in the Secret Service and secret-tool needs an unlocked keyring.
bool keyring_ready() {
    const char* v = std::getenv("GANTRIX_KEYRING_READY");
    return v && std::string(v) == "1";
}

// A fake shop: scripted routes, a request log, and the program run through invoke.
struct Shop {
    // Members are destroyed in reverse order, so the server is stopped before the directory
    // holding its certificates, routes and log is removed.
    test_support::TempDir dir;
    std::unique_ptr<test_support::FixtureProcess> server;
    Json routes = Json::array();

    // The route file has to exist before the server starts. The log-out clears a token left by an
    // earlier run, since the keyring, unlike the directory, is shared by the tests.
    Shop() {
        write_routes();
        server = std::make_unique<test_support::FixtureProcess>(std::vector<std::string>{
            (test_support::fixtures_dir() / "https_server.py").string(), "--certs", (dir / "certs").string(),
            "--routes", (dir / "routes.json").string(), "--log", (dir / "requests.log").string(), "--port", "0"});
        logout();
    }
    ~Shop() { logout(); }

    // The stream is a temporary, so it is flushed and closed before the rename. The rename then
    // swaps the file in one step, and the running server never reads half-written JSON.
    void write_routes() {
        std::ofstream(dir / "routes.tmp") << routes.dump();
        fs::rename(dir / "routes.tmp", dir / "routes.json");
    }
    // Puts a scripted answer in front of the earlier ones, so a test can change a path's answer
    // without removing anything. Members of extra are copied last, so they replace defaults or add
    // keys such as stall.
    void route(const std::string& method, const std::string& path, int status, const std::string& body,
               Json extra = Json::object()) {
        Json r = {{"method", method}, {"path", path}, {"status", status}, {"body", body},
                  {"headers", {{"Content-Type", "application/json"}}}};
        for (auto& [k, v] : extra.items()) r[k] = v;
        // Newest first: the first match wins.
        routes.insert(routes.begin(), r);
        write_routes();
    }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(server->port()); }

    struct Result {
        int code;
        std::string out, err;
    };
    // Runs one command of the program in a fresh process, so nothing held in memory carries over
    // from one call to the next. An empty api_base means the fake shop.
    Result invoke(const std::string& cmd, const std::string& args = "{}", const std::string& api_base = "") {
        // env sets the variables for the child alone. The shop time-out of 2 seconds has to stay
        // well below the 20 second limit on the whole run, or the time-out text would not be seen.
        auto r = test_support::run_command(
            {"/usr/bin/env", "XDG_DATA_HOME=" + dir.path().string(), "GANTRIX_SHOP_API_BASE=" + (api_base.empty() ? base() : api_base),
             "GANTRIX_CA_FILE=" + (dir / "certs/ca.pem").string(), "GANTRIX_SHOP_TIMEOUT_SECONDS=2", GANTRIX_INVOKE_PATH, cmd,
             args},
            "", test_support::scaled(std::chrono::seconds(20)));
        std::string out = r.out, err = r.err;
        if (!out.empty() && out.back() == '\n') out.pop_back();
        if (!err.empty() && err.back() == '\n') err.pop_back();
        return {WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1, out, err};
    }
    // Parses the log as one JSON object per line, oldest first. If the log does not exist yet, the
    // loop ends at once and the result is empty.
    std::vector<Json> requests() const {
        std::vector<Json> out;
        std::ifstream in(dir / "requests.log");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) out.push_back(Json::parse(line));
        }
        return out;
    }
    void clear_log() { std::ofstream(dir / "requests.log", std::ios::trunc); }
    // Empty when no token is stored, which the tests use to check that it was deleted. Nothing is
    // trimmed, so spaces in a token survive.
    std::string stored_token() const {
        return test_support::run_command({"secret-tool", "lookup", "service", "gantrix-shop", "user", "session-token"}).out;
    }
    // The token goes in through standard input, which lets a test store spaces and line breaks
    // unchanged.
    void store_token(const std::string& token) {
        test_support::run_command({"secret-tool", "store", "--label=x", "service", "gantrix-shop", "user", "session-token"}, token);
    }
    void logout() { test_support::run_command({"secret-tool", "clear", "service", "gantrix-shop", "user", "session-token"}); }
};

const char* kCustomer = R"({"id":"c-1","email":"a+b@example.pl","createdAt":"2026-01-01","extra":true})";
const char* kCustomerOut = R"({"id":"c-1","email":"a+b@example.pl","createdAt":"2026-01-01"})";

TEST(Shop, LoginStoresTheTokenAndMeUsesIt) {
    if (!keyring_ready()) GTEST_FAIL() << "needs the test keyring: run through ./test or tests/fixtures/with-keyring";
    Shop shop;
    // Without a token nothing is sent.
    auto me = shop.invoke("shop_me");
    EXPECT_EQ(me.out, "null");
    EXPECT_TRUE(shop.requests().empty());

    // The spaces around the token would expose trimming on the way into the keyring or the header.
    shop.route("POST", "/api/auth/login", 200, std::string(R"({"token":" tok 1 ","customer":)") + kCustomer + "}");
    auto login = shop.invoke("shop_login", R"({"email":"a+b@example.pl","password":"hasło"})");
    EXPECT_EQ(login.out, kCustomerOut) << login.err;
    EXPECT_EQ(shop.stored_token(), " tok 1 ");
    EXPECT_EQ(shop.invoke("shop_is_logged_in").out, "true");
    ASSERT_EQ(shop.requests().size(), 1u);
    // The body is compared as text, so key order and unescaped UTF-8 are part of what is checked.
    EXPECT_EQ(shop.requests()[0]["body"], R"({"email":"a+b@example.pl","password":"hasło"})");

    shop.route("GET", "/api/me", 200, kCustomer);
    shop.clear_log();
    EXPECT_EQ(shop.invoke("shop_me").out, kCustomerOut);
    ASSERT_EQ(shop.requests().size(), 1u);
    // Two spaces follow Bearer: one from the scheme and one from the token itself.
    EXPECT_EQ(shop.requests()[0]["headers"]["Authorization"], "Bearer  tok 1 ") << "sent exactly as stored";

    // A 401 to /api/me forgets the token and answers null.
    shop.route("GET", "/api/me", 401, R"({"error":"expired"})");
    // The 401 route was added last, so it hides the 200 route for the same path.
    EXPECT_EQ(shop.invoke("shop_me").out, "null");
    EXPECT_EQ(shop.stored_token(), "");
    EXPECT_EQ(shop.invoke("shop_is_logged_in").out, "false");

    // A log-in reply without a full customer stores nothing.
    shop.route("POST", "/api/auth/login", 200, R"({"token":"t2","customer":{"id":"c","email":"e"}})");
    // The customer has no createdAt, so decoding fails. The earlier 401 left the keyring empty, so
    // a token found afterwards could come from this reply alone.
    auto bad = shop.invoke("shop_login", R"({"email":"e","password":"p"})");
    EXPECT_EQ(bad.err, "error decoding response body");
    EXPECT_EQ(shop.stored_token(), "");
}

TEST(Shop, ReplyCheckAndTransportTexts) {
    if (!keyring_ready()) GTEST_FAIL() << "needs the test keyring: run through ./test or tests/fixtures/with-keyring";
    Shop shop;
    struct Row {
        int status;
        std::string body;
        std::string error;
    };
    // In these rows a server error gives the status line whatever the body holds. A 400 gives the
    // string in error, even an empty one, and the generic text when error is missing, is not a
    // string, or the body is no object. A 401 ignores its body, and a 200 that cannot be decoded
    // fails too.
    const Row rows[] = {
        {502, "<html>Bad</html>", "HTTP 502 Bad Gateway"},
        {500, "", "HTTP 500 Internal Server Error"},
        {599, "", "HTTP 599 <unknown status code>"},
        {400, R"({"error":"Zły e-mail"})", "Zły e-mail"},
        {400, R"({"error":""})", ""},
        {400, R"({"error":5})", "nieznany błąd"},
        {400, R"({"message":"x"})", "nieznany błąd"},
        {400, R"([1,2])", "nieznany błąd"},
        {401, R"({"error":"whatever"})", "SESJA_WYGASŁA: Sesja wygasła - zaloguj się ponownie."},
        {200, R"({"individualPlugins":[]})", "error decoding response body"},
        {200, "not json", "error decoding response body"},
    };
    for (const auto& row : rows) {
        shop.route("GET", "/api/catalog", row.status, row.body);
        auto r = shop.invoke("shop_catalog");
        EXPECT_EQ(r.code, 1) << row.status << " " << row.body;
        EXPECT_EQ(r.err, row.error) << row.status << " " << row.body;
    }
    // A 401 deletes a stored token even for a request that carried none.
    shop.store_token("keep-me");
    shop.route("GET", "/api/tickets/meta", 401, "");
    EXPECT_EQ(shop.invoke("shop_ticket_meta").err, "SESJA_WYGASŁA: Sesja wygasła - zaloguj się ponownie.");
    EXPECT_EQ(shop.stored_token(), "");

    // A redirect is a failure and is not followed.
    shop.route("GET", "/api/catalog", 302, "", {{"redirect_to", "/elsewhere"}});
    shop.clear_log();
    EXPECT_EQ(shop.invoke("shop_catalog").err, "HTTP 302 Found");
    ASSERT_EQ(shop.requests().size(), 1u);

    // A shop that stops answering ends with the time-out text within the limit.
    shop.route("GET", "/api/catalog", 200, "", {{"stall", true}});
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(shop.invoke("shop_catalog").err, "Serwer sklepu nie odpowiedział na czas. Spróbuj ponownie za chwilę.");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));

    // Nobody listening.
    EXPECT_EQ(shop.invoke("shop_catalog", "{}", "https://127.0.0.1:1").err,
              "Nie udało się połączyć z serwerem sklepu. Sprawdź internet i spróbuj ponownie.");
}

TEST(Shop, CatalogueIsAnsweredInItsOwnShape) {
    if (!keyring_ready()) GTEST_FAIL() << "needs the test keyring: run through ./test or tests/fixtures/with-keyring";
    Shop shop;
    // The reply mixes unknown members, missing optional ones and an explicit null, so one
    // comparison covers dropping, defaulting and keeping. The double slash in storeUrl must come
    // through untouched here, though the checkout address trims it.
    shop.route("GET", "/api/catalog", 200, R"({
      "storeUrl": "https://store.example//", "future": 1,
      "individualPlugins": [{"id":"fishing","label":"Ryby","price":19.99,"variantId":"v 1","x":2},
                            {"id":"hud","label":"HUD","description":"Pasek","category":"ui","price":null}],
      "packages": [{"id":"all","label":"Wszystko","description":"Cały sklep","plugins":"*"},
                   {"id":"sky","label":"Sky","description":"Wyspy","plugins":["skyblock","shop"],"mode":true,"subscriptionPrice":9.5}]
    })");
    auto r = shop.invoke("shop_catalog");
    // Adjacent literals join into one line of JSON. Missing values become null, apart from a
    // plugin's description, which becomes an empty string, categories, which becomes an empty
    // list, and mode, which becomes false.
    EXPECT_EQ(r.out,
              R"({"storeUrl":"https://store.example//","categories":[],"individualPlugins":[)"
              R"({"id":"fishing","label":"Ryby","description":"","category":null,"price":19.99,"variantId":"v 1"},)"
              R"({"id":"hud","label":"HUD","description":"Pasek","category":"ui","price":null,"variantId":null}],"packages":[)"
              R"({"id":"all","label":"Wszystko","description":"Cały sklep","plugins":"*","price":null,"subscriptionPrice":null,"subscriptionPriceYearly":null,"variantId":null,"subscriptionVariantId":null,"subscriptionVariantIdYearly":null,"mode":false},)"
              R"({"id":"sky","label":"Sky","description":"Wyspy","plugins":["skyblock","shop"],"price":null,"subscriptionPrice":9.5,"subscriptionPriceYearly":null,"variantId":null,"subscriptionVariantId":null,"subscriptionVariantIdYearly":null,"mode":true}]})")
        << r.err;

    // Each reply breaks one rule: a package needs a description, a plugin list may hold strings
    // and no numbers, and a repeated packages key is refused.
    for (const char* bad : {R"({"individualPlugins":[],"packages":[{"id":"a","label":"b","plugins":"*"}]})",
                            R"({"individualPlugins":[],"packages":[{"id":"a","label":"b","description":"c","plugins":[1]}]})",
                            R"({"individualPlugins":[],"packages":[],"packages":[]})"}) {
        shop.route("GET", "/api/catalog", 200, bad);
        EXPECT_EQ(shop.invoke("shop_catalog").err, "error decoding response body") << bad;
    }
}

TEST(Shop, CheckoutAddress) {
    if (!keyring_ready()) GTEST_FAIL() << "needs the test keyring: run through ./test or tests/fixtures/with-keyring";
    Shop shop;
    const std::string catalog = R"({"individualPlugins":[],"packages":[],"storeUrl":)";
    shop.route("GET", "/api/catalog", 200, catalog + "null}");
    // Nobody is logged in here, yet the answer is the missing store address, so that check comes
    // before the log-in check.
    EXPECT_EQ(shop.invoke("shop_checkout_url", R"({"variantId":"1"})").err,
              "Sklep LemonSqueezy nie jest jeszcze skonfigurowany (LEMONSQUEEZY_STORE_URL).");
    shop.route("GET", "/api/catalog", 200, catalog + R"("https://store.example//"})");
    EXPECT_EQ(shop.invoke("shop_checkout_url", R"({"variantId":"1"})").err, "Zaloguj się przed zakupem.");

    shop.store_token("tok");
    shop.route("GET", "/api/me", 200, R"({"id":"c-1","email":"ł+x@ex.pl","createdAt":"d"})");
    auto r = shop.invoke("shop_checkout_url", R"({"variantId":"v 1/2"})");
    // Trailing slashes of the store address are dropped. In the variant, the space becomes %20 and
    // the slash %2F; in the e-mail, ł becomes its two UTF-8 bytes %C5%82, + becomes %2B and @
    // becomes %40. The brackets in the parameter names stay as they are.
    EXPECT_EQ(r.out, R"("https://store.example/checkout/buy/v%201%2F2?checkout[email]=%C5%82%2Bx%40ex.pl&checkout[custom][customer_id]=c-1")")
        << r.err;
    shop.route("GET", "/api/catalog", 200, catalog + R"("http://store.example"})");
    EXPECT_EQ(shop.invoke("shop_checkout_url", R"({"variantId":"1"})").err,
              "Adres sklepu LemonSqueezy w katalogu nie jest adresem https.");
    // A 401 on the customer lookup asks for a log-in, without the session marker.
    shop.route("GET", "/api/catalog", 200, catalog + R"("https://store.example"})");
    shop.route("GET", "/api/me", 401, "");
    EXPECT_EQ(shop.invoke("shop_checkout_url", R"({"variantId":"1"})").err, "Zaloguj się przed zakupem.");
    // Called directly, without the program: the letters and the marks - . _ ~ pass through, while
    // the other bytes here are encoded one by one.
    EXPECT_EQ(gx::percent_encode("a b@+ł-._~"), "a%20b%40%2B%C5%82-._~");
}

TEST(Shop, TicketsNeedTheTokenAndKeepTheirShape) {
    if (!keyring_ready()) GTEST_FAIL() << "needs the test keyring: run through ./test or tests/fixtures/with-keyring";
    Shop shop;
    auto none = shop.invoke("shop_my_tickets");
    EXPECT_EQ(none.err, "Nie jesteś zalogowany.");
    auto none2 = shop.invoke("shop_create_ticket", R"({"subject":"s","category":"c","priority":"p","message":"m"})");
    EXPECT_EQ(none2.err, "Nie jesteś zalogowany.");
    EXPECT_TRUE(shop.requests().empty()) << "nothing is sent without a token";

    shop.store_token("tok");
    // Unknown members occur in the ticket and inside its message, and ticket_out has neither. It
    // also adds serverProfile as null.
    const std::string ticket =
        R"({"id":"t1","subject":"s","category":"c","priority":"Wysoki","status":"open","createdAt":"a","updatedAt":"b","messages":[{"from":"customer","body":"Pomocy","at":"a","x":1}],"extra":true})";
    const std::string ticket_out =
        R"({"id":"t1","subject":"s","category":"c","priority":"Wysoki","serverProfile":null,"status":"open","messages":[{"from":"customer","body":"Pomocy","at":"a"}],"createdAt":"a","updatedAt":"b"})";
    shop.route("POST", "/api/tickets", 201, ticket);
    auto created = shop.invoke("shop_create_ticket", R"({"subject":"s","category":"c","priority":"Wysoki","message":"Pomocy"})");
    EXPECT_EQ(created.out, ticket_out) << created.err;
    auto sent = shop.requests().back();
    // The request names its keys in alphabetical order and sends serverProfile as null instead of
    // leaving it out.
    EXPECT_EQ(sent["body"], R"({"category":"c","message":"Pomocy","priority":"Wysoki","serverProfile":null,"subject":"s"})");
    EXPECT_EQ(sent["headers"]["Authorization"], "Bearer tok");

    shop.route("GET", "/api/tickets", 200, "[" + ticket + "]");
    EXPECT_EQ(shop.invoke("shop_my_tickets").out, "[" + ticket_out + "]");
    // This ticket has no messages member; one such entry is enough to reject the whole list.
    shop.route("GET", "/api/tickets", 200, R"([{"id":"t1","subject":"s","category":"c","priority":"p","status":"open","createdAt":"a","updatedAt":"b"}])");
    EXPECT_EQ(shop.invoke("shop_my_tickets").err, "error decoding response body");
    shop.route("GET", "/api/tickets", 200, "[]");
    EXPECT_EQ(shop.invoke("shop_my_tickets").out, "[]");
}

TEST(Shop, ATokenThatCouldBreakTheHeaderIsNeverSent) {
    if (!keyring_ready()) GTEST_FAIL() << "needs the test keyring: run through ./test or tests/fixtures/with-keyring";
    Shop shop;
    // A line break inside a header value would end the header and start another, so the token must
    // be refused before a request is sent.
    shop.store_token("tok\r\nX-Evil: 1");
    shop.route("GET", "/api/tickets", 200, "[]");
    auto r = shop.invoke("shop_my_tickets");
    EXPECT_EQ(r.err, "Zapisany token sesji jest nieprawidłowy - zaloguj się ponownie.");
    EXPECT_TRUE(shop.requests().empty());
    EXPECT_EQ(shop.invoke("shop_logout").out, "null");
    EXPECT_EQ(shop.invoke("shop_logout").out, "null") << "logging out twice is fine";
}

}  // namespace
