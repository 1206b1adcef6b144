// The console client against a scripted server on loopback.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <chrono>
#include <functional>
#include <thread>

#include "core/failure.hpp"
#include "rcon/rcon.hpp"
#include "test_support/run_command.hpp"
#include "test_support/temp_dir.hpp"
#include "test_support/time_scale.hpp"

namespace {

using namespace std::chrono_literals;

// Writes length, id and type as four little-endian bytes each, then the body and the tail. The
// declared length is taken as given and never compared with the body, which lets a row send a
// packet that lies about its own size.
std::string packet(std::int32_t length, std::int32_t id, std::int32_t type, const std::string& body,
                   const std::string& tail = std::string("\0\0", 2)) {
    std::string out;
    for (std::int32_t v : {length, id, type}) {
        // The cast to unsigned comes before the shift, so -1 goes out as four 0xff bytes.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
    }
    return out + body + tail;
}
// The 10 covers the id (4), the type (4) and the two closing NULs; the length field does not count
// itself. A body of "ok" gives 12.
std::string packet(std::int32_t id, std::int32_t type, const std::string& body) {
    return packet(static_cast<std::int32_t>(body.size() + 10), id, type, body);
}

// One connection: reads what the client sends, answers from the script.
struct ScriptedServer {
    int listener = -1;
    std::uint16_t port = 0;
    std::thread thread;
    std::string received;  // every byte the client sent
    std::atomic<bool> done{false};

    // reply(login_packet) is sent after the login packet; command_reply after the command packet.
    ScriptedServer(std::string after_login, std::string after_command, bool silent = false, bool close_after = false) {
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Listening starts before the thread does, so a client may connect as soon as the
        // constructor returns: its connection waits in the backlog until accept takes it.
        listen(listener, 1);
        // The socket was bound to port 0, so the kernel chose a port and it has to be read back.
        socklen_t len = sizeof addr;
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // The script strings are captured by value because the constructor's parameters are gone
        // while the thread still runs. The object itself is captured by pointer, so it must stay
        // where it is until the join.
        thread = std::thread([this, after_login, after_command, silent, close_after] {
            int fd = accept(listener, nullptr, nullptr);
            if (fd < 0) return;
            auto read_packet = [&]() -> bool {
                char head[4];
                if (recv(fd, head, 4, MSG_WAITALL) != 4) return false;
                std::int32_t n = 0;
                std::memcpy(&n, head, 4);
                std::string body(static_cast<std::size_t>(n), '\0');
                if (recv(fd, body.data(), body.size(), MSG_WAITALL) != n) return false;
                received += std::string(head, 4) + body;
                return true;
            };
            if (read_packet()) {
                send(fd, after_login.data(), after_login.size(), MSG_NOSIGNAL);
                if (!silent && read_packet()) send(fd, after_command.data(), after_command.size(), MSG_NOSIGNAL);
            }
            // Hold the connection until the client is done with it, unless told to close.
            char sink[64];
            // recv gives 0 once the client has closed and -1 on an error; either one ends the
            // loop.
            while (!close_after && recv(fd, sink, sizeof sink, 0) > 0) {
            }
            close(fd);
        });
    }
    // Shutting the listener down wakes a thread still blocked in accept, which then returns;
    // without it the join would hang when no client ever connected. With a client connected, the
    // join lasts until that client closes its side.
    ~ScriptedServer() {
        shutdown(listener, SHUT_RDWR);
        close(listener);
        if (thread.joinable()) thread.join();
    }
};

struct Outcome {
    bool ok;
    std::string text;
};

// Folds both outcomes into one text, the reply or the failure message, so a row compares a single
// string. The stream is local to the try block and is gone before the caller looks at the result.
Outcome exchange(ScriptedServer& server,
                 gx::RconLimits limits = {test_support::scaled(2000ms), test_support::scaled(2000ms)}) {
    try {
        gx::RconStream stream("127.0.0.1", server.port, limits);
        return {true, gx::rcon_exchange(stream, "sekret", "say hi")};
    } catch (const gx::Failure& e) {
        return {false, e.what()};
    }
}

TEST(Rcon, ConversationTable) {
    const std::string ok_login = packet(1, 2, "");
    struct Row {
        const char* name;
        std::string after_login;
        std::string after_command;
        bool ok;
        std::string text;
        bool command_sent;
        bool close_after = false;
    };
    // Four empty type 0 packets are the common start of two scripts. The refused script has to be
    // copied before the last packet is appended here, or it would hold six packets instead of
    // five.
    std::string five_without_type2;
    for (int i = 0; i < 4; ++i) five_without_type2 += packet(1, 0, "");
    std::string five_refused = five_without_type2 + packet(-1, 0, "");
    five_without_type2 += packet(9, 0, "");
    // In the rows below 10 is the smallest length accepted, and "ab" with the tail "XY" declares 4
    // + 4 + 2 + 2 = 12. Each byte that is not UTF-8 comes back as U+FFFD, three bytes in the
    // expected text.
    const Row rows[] = {
        {"normal", ok_login, packet(2, 0, "Gracze: 3"), true, "Gracze: 3", true},
        {"empty type 0 first", packet(1, 0, "") + ok_login, packet(2, 0, "ok"), true, "ok", true},
        {"refused (id -1)", packet(-1, 2, ""), packet(2, 0, "x"), false, "RCON authentication rejected by server", false},
        {"login id 7 counts", packet(7, 2, ""), packet(2, 0, "fine"), true, "fine", true},
        {"five without type 2", five_without_type2, packet(2, 0, "sent"), true, "sent", true},
        {"fifth refused", five_refused, packet(2, 0, "x"), false, "RCON authentication rejected by server", false},
        {"split reply keeps the first", ok_login, packet(2, 0, "part1") + packet(2, 0, "part2"), true, "part1", true},
        {"length 10 is empty", ok_login, packet(2, 0, ""), true, "", true},
        {"non-UTF-8 bytes", ok_login, packet(2, 0, "a\xff" "b\xc3"), true, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD", true},
        {"last two bytes not NUL", ok_login, packet(12, 2, 0, "ab", "XY"), true, "ab", true},
        {"length 9", ok_login, packet(9, 2, 0, "", ""), false, "invalid RCON packet length 9", true},
        {"length 0", ok_login, packet(0, 2, 0, "", ""), false, "invalid RCON packet length 0", true},
        {"length -1", ok_login, packet(-1, 2, 0, "", ""), false, "invalid RCON packet length -1", true},
        {"over the maximum", ok_login, packet(gx::kMaxRconPacketLength + 1, 2, 0, "", ""), false,
         "invalid RCON packet length 1048577", true},
        {"closed inside a packet", ok_login, packet(100, 2, 0, "short", ""), false, "early eof", true, true},
    };
    for (const auto& row : rows) {
        ScriptedServer server(row.after_login, row.after_command, false, row.close_after);
        Outcome got = exchange(server);
        EXPECT_EQ(got.ok, row.ok) << row.name << ": " << got.text;
        EXPECT_EQ(got.text, row.text) << row.name;
        // What the client wrote: the login packet, then (unless refused) the command packet.
        std::string expected = packet(1, 3, "sekret");
        if (row.command_sent) expected += packet(2, 2, "say hi");
        shutdown(server.listener, SHUT_RDWR);
        EXPECT_EQ(server.received.substr(0, expected.size()), expected) << row.name;
        // The comparison above looks at a prefix, so for a refused login the size must match as
        // well: no command may follow the password.
        if (!row.command_sent) {
            EXPECT_EQ(server.received.size(), expected.size()) << row.name;
        }
    }
}

TEST(Rcon, SilentServerRunsIntoTheTimeLimit) {
    // Accepts and never answers.
    ScriptedServer server("", "", true);
    auto start = std::chrono::steady_clock::now();
    // The server holds the connection for as long as the client does, so the client's own limits
    // have to end this well inside the 3 seconds checked below.
    Outcome got = exchange(server, {1000ms, 300ms});
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.text, "RCON server did not answer in time");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(Rcon, ConnectFailures) {
    // A port nobody listens on.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    std::uint16_t port = ntohs(addr.sin_port);
    // The kernel picked a free port, and it is given back without ever listening, so a connect to
    // it on loopback is refused at once.
    close(s);
    try {
        gx::RconStream stream("127.0.0.1", port, {});
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        EXPECT_STREQ(e.what(), "RCON connect failed: Connection refused");
    }
    try {
        gx::RconStream stream("no-such-host.invalid", 25575, {});
        ADD_FAILURE();
    } catch (const gx::Failure& e) {
        // Just the start is compared, since the rest is the resolver's wording and differs between
        // systems.
        EXPECT_EQ(std::string(e.what()).rfind("RCON connect failed: ", 0), 0u) << e.what();
    }
}

// The whole command through the router, with a stored profile and the keyring.
TEST(Rcon, CommandThroughInvokeWithTheKeyring) {
    const char* ready = std::getenv("GANTRIX_KEYRING_READY");
    if (!ready || std::string(ready) != "1") GTEST_FAIL() << "needs the test keyring: run through ./test or tests/fixtures/with-keyring";
    test_support::TempDir home;
    auto invoke = [&](const std::string& cmd, const std::string& args) {
        return test_support::run_command({"/usr/bin/env", "XDG_DATA_HOME=" + home.path().string(), GANTRIX_INVOKE_PATH, cmd, args});
    };
    ScriptedServer server(packet(1, 2, ""), packet(2, 0, "Przeładowano."));
    std::string id = "rcon-test-" + std::to_string(getpid());
    auto profile = [&](const std::string& rcon_host) {
        return R"({"id":")" + id + R"(","name":"Test","sftp_host":"127.0.0.1","sftp_port":22,"sftp_username":"u","auth_method":"Password","private_key_path":null,"remote_plugins_path":"/plugins","rcon_host":")" +
               rcon_host + R"(","rcon_port":)" + std::to_string(server.port) + R"(,"kind":"Remote","local_path":null})";
    };
    auto saved = invoke("save_profile", R"({"profile":)" + profile("127.0.0.1") + R"(,"sftpSecret":null,"rconSecret":"sekret"})");
    ASSERT_EQ(WEXITSTATUS(saved.status), 0) << saved.err;
    auto reply = invoke("rcon_send_command", R"({"profileId":")" + id + R"(","command":"@crate reload"})");
    EXPECT_EQ(reply.out, "\"Przeładowano.\"\n") << reply.err;
    EXPECT_NE(server.received.find("@crate reload"), std::string::npos);

    auto unknown = invoke("rcon_send_command", R"({"profileId":"nope","command":"x"})");
    EXPECT_EQ(unknown.err, "Unknown server profile 'nope'\n");
    // The profile is unknown here too, yet the answer is about the argument: arguments are checked
    // before the profile is looked up.
    auto missing = invoke("rcon_send_command", R"({"profileId":"nope"})");
    EXPECT_EQ(missing.err, "invalid argument 'command' of command 'rcon_send_command': the key is missing\n");

    invoke("save_profile", R"({"profile":)" + profile("   ") + R"(,"sftpSecret":null,"rconSecret":"sekret"})");
    auto blank = invoke("rcon_send_command", R"({"profileId":")" + id + R"(","command":"list"})");
    EXPECT_EQ(blank.err, "Ten serwer nie ma ustawionego RCON - wpisz komendę w konsoli serwera: list\n");

    // The same id held the secret "sekret" until now. Saving an empty one must not leave the old
    // password in use.
    invoke("save_profile", R"({"profile":)" + profile("127.0.0.1") + R"(,"sftpSecret":null,"rconSecret":""})");
    auto no_secret = invoke("rcon_send_command", R"({"profileId":")" + id + R"(","command":"list"})");
    EXPECT_EQ(no_secret.err, "No RCON password stored for this profile\n");
    invoke("delete_profile", R"({"id":")" + id + R"("})");
}

}  // namespace
