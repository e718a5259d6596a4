/*
 * Produces a repeatable From-line mailbox from a seeded 64-bit Mersenne Twister. Write calls Next
 * once per message and streams the text, adding bytes and messages to the caller's TMailboxStats.
 * Next picks a sender and moves a shared clock forward by 20 to 619 seconds. With a 55 % chance it
 * answers one of the last 300 remembered messages, taking over its subject and extending its
 * References chain. The deque recent links one call to the next; because every choice draws from
 * the one engine, the same seed, sender count and message count give the same file within one
 * build.
 */
#pragma once

// A generator of From-line mailboxes that look like a busy in-box: mailing
// list traffic with threads (In-Reply-To, References, "Re:" subjects, a few
// old mailers that send neither, threads whose start is missing), full
// headers and bodies of a few kilobytes with quoted text.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <deque>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// Write only adds to these totals and never resets them, so two Write calls with one stats object
// sum both files.
struct TMailboxStats
{
    int64_t bytes = 0;
    int64_t messages = 0;
};

class TMailboxGenerator
{
public:
    // The messages come from that many people; beyond the twelve names the
    // same names come again with a number, from addresses of their own.
    explicit TMailboxGenerator(uint64_t seed = 1998, int senders = 12)
        : random(seed), senders(senders)
    {
    }

    // Writes count messages to path; false when the file could not be written.
    bool Write(const std::string& path, int64_t count, TMailboxStats& stats)
    {
        // Truncating replaces any existing file at path instead of appending to it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        std::string message;
        // The loop stops before the next message once the stream has gone bad.
        for (int64_t n = 0; n < count && out; ++n) {
            Next(n, message);
            out << message;
            stats.bytes += int64_t(message.size());
            ++stats.messages;
        }
        out.close();
        // Closing flushes the buffer, so fail() here also reports errors from that final write.
        return !out.fail();
    }

private:
    struct TSent
    {
        std::string id;
        std::string references;
        std::string subject;
    };

    // Returns a uniform value in 0..n-1; n must be positive, because the distribution needs its
    // lower bound not above its upper.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // True when Pick(100) falls below percent; for example, Chance(55) holds for 55 of the 100
    // values from 0 to 99.
    bool Chance(int percent) { return Pick(100) < percent; }

    const char* Word()
    {
        static const char* const words[] = {
            "the",     "server",  "release", "patch",   "build",    "meeting", "report",
            "about",   "with",    "should",  "config",  "network",  "update",  "question",
            "problem", "kernel",  "mail",    "folder",  "message",  "thread",  "driver",
            "version", "support", "users",   "install", "document", "review",  "change",
            "error",   "manual",  "this",    "that",    "would",    "could",   "because",
            "after",   "before",  "while",   "again",   "tomorrow", "today",   "weekly"};
        // The size ratio counts the array, 42 words, so every word is equally likely.
        return words[Pick(int(sizeof words / sizeof words[0]))];
    }

    std::string Sentence(size_t length)
    {
        std::string text = Word();
        // Subtracting 32 turns an ASCII lowercase letter into uppercase, and every word in the
        // table starts with one.
        text[0] = char(text[0] - 32);
        // Words are added until length is reached, so the text is at least length characters
        // before the period; 16 + Pick(30) gives subjects of at least 16 to 45 characters.
        while (text.size() < length) {
            text += ' ';
            text += Word();
        }
        return text + ".";
    }

    // gmtime_r renders UTC, so the dates do not depend on the local time zone; 64 bytes hold every
    // format used here.
    static std::string Format(const char* format, std::time_t when)
    {
        char text[64];
        std::tm parts{};
        gmtime_r(&when, &parts);
        std::strftime(text, sizeof text, format, &parts);
        return text;
    }

    void Next(int64_t n, std::string& message)
    {
        static const char* const names[] = {"Anna Berg",     "Jan de Vries", "Maria Rossi",
                                            "Tom Baker",     "Li Wei",       "Olga Petrova",
                                            "Pierre Dubois", "Sam O'Neill",  "Kari Nordmann",
                                            "Ruth Cohen",    "Ahmed Khan",   "Eva Novak"};
        static const char* const domains[] = {"example.org", "mail.example.com", "uni.example.edu",
                                              "corp.example.net"};
        // With senders 3000 and Pick giving 25, who is 1 and number is "2": the name is names[1]
        // followed by " 2", the user part is its first word lowercased plus "2", and the domain is
        // domains[1].
        const int sender = Pick(senders);
        const int who = sender % 12;
        const std::string number = sender < 12 ? "" : std::to_string(sender / 12);
        const std::string name = names[who] + (number.empty() ? "" : " " + number);
        std::string user = std::string(names[who]).substr(0, std::string(names[who]).find(' '));
        for (char& c : user)
            c = char(std::tolower((unsigned char)c));
        user += number;
        const std::string domain = domains[who % 4];
        // now only grows, so dates rise in file order; a thread start that is skipped also uses up
        // a step.
        now += 20 + Pick(600);
        const std::time_t when = std::time_t(now);

        // Roughly half the messages answer a recent one.
        TSent sent;
        sent.id = "<";
        sent.id += std::to_string(n);
        sent.id += ".";
        // Drawing straight from the engine uses the same sequence as Pick, so every draw shifts
        // all later choices.
        sent.id += std::to_string(random() % 100000);
        sent.id += "@";
        sent.id += domain;
        sent.id += ">";
        const TSent* parent = nullptr;
        // Index size-1-Pick(k) with k up to 300 counts back from the newest remembered message;
        // Pick giving 0 answers the latest one.
        if (!recent.empty() && Chance(55))
            parent = &recent[recent.size() - 1 -
                             size_t(Pick(int(std::min<size_t>(recent.size(), 300))))];
        // Five percent of replies keep the subject but carry neither In-Reply-To nor References.
        const bool oldMailer = parent && Chance(5);
        if (parent) {
            sent.subject = parent->subject;
            if (!oldMailer) {
                // The chain is the parent's references followed by the parent's id, or just the id
                // when the parent had none.
                sent.references =
                    parent->references.empty() ? parent->id : parent->references + " " + parent->id;
                // Mailers keep the first and the last few entries.
                size_t entries = 0;
                for (char c : sent.references)
                    entries += c == '<';
                // Each pass erases the second entry, from its leading space up to the space before
                // the third, so the first and the newest entries survive; 14 entries take two
                // passes and leave 12.
                while (entries-- > 12) {
                    const size_t second = sent.references.find(" <");
                    const size_t third = sent.references.find(" <", second + 1);
                    sent.references.erase(second, third - second);
                }
            }
        } else {
            sent.subject = Sentence(size_t(16 + Pick(30)));
            // The period that Sentence adds is dropped from the subject.
            sent.subject.pop_back();
        }

        message.clear();
        // %e pads a one-digit day with a space, so the separator line keeps a fixed layout.
        message +=
            "From " + user + "@" + domain + " " + Format("%a %b %e %H:%M:%S %Y", when) + "\r\n";
        message += "Return-Path: <" + user + "@" + domain + ">\r\n";
        message += "Received: from mail." + domain + " (mail." + domain + " [10." +
                   std::to_string(who) + ".3." + std::to_string(Pick(250)) +
                   "])\r\n\tby mx.example.org (8.12.11/8.12.11) with ESMTP id i" +
                   std::to_string(random() % 100000000) + ";\r\n\t" +
                   Format("%a, %d %b %Y %H:%M:%S +0000", when + 40) + "\r\n";
        message += "Received: from [192.168.1." + std::to_string(Pick(250)) + "] by mail." +
                   domain + "; " + Format("%a, %d %b %Y %H:%M:%S +0000", when + 5) + "\r\n";
        message += "Message-ID: " + sent.id + "\r\n";
        message += "Date: " + Format("%a, %d %b %Y %H:%M:%S +0000", when) + "\r\n";
        message += "From: " + name + " <" + user + "@" + domain + ">\r\n";
        message += "To: discussion@lists.example.org\r\n";
        if (Chance(20))
            message += "Cc: " + std::string(names[(who + 5) % 12]) + " <cc" + std::to_string(who) +
                       "@example.org>\r\n";
        // Stored subjects never carry "Re: ", so a reply to a reply still gets a single prefix.
        message += "Subject: " + std::string(parent ? "Re: " : "") + sent.subject + "\r\n";
        if (parent && !oldMailer) {
            message += "In-Reply-To: " + parent->id + "\r\n";
            message += "References:";
            // 11 is the length of "References:"; an entry that would pass column 76 starts a
            // tab-indented continuation line, counted as column 8.
            size_t column = 11;
            for (size_t from = 0; from < sent.references.size();) {
                size_t to = sent.references.find(' ', from);
                if (to == std::string::npos)
                    to = sent.references.size();
                const std::string entry = sent.references.substr(from, to - from);
                if (column + entry.size() > 76) {
                    message += "\r\n\t";
                    column = 8;
                }
                message += " " + entry;
                column += entry.size() + 1;
                from = to + 1;
            }
            message += "\r\n";
        }
        message += "MIME-Version: 1.0\r\n";
        message += "Content-Type: text/plain; charset=iso-8859-1; format=flowed\r\n";
        message += "Content-Transfer-Encoding: 8bit\r\n";
        message += "X-Mailer: Generator 1.0\r\n";
        message += "Precedence: list\r\n";
        message += "List-Id: Discussion <discussion.lists.example.org>\r\n\r\n";

        // Bodies have 19 to 70 lines; replies open with 8 quoted lines, every ninth line after
        // that is blank, and about 1 % of the rest start with ">From".
        const int lines = 19 + Pick(52);
        for (int line = 0; line < lines; ++line) {
            if (parent && line < 8)
                message += "> " + Sentence(size_t(40 + Pick(30))) + "\r\n";
            else if (line % 9 == 8)
                message += "\r\n";
            else if (Chance(1))
                message += ">From the archive of last year, as promised.\r\n";
            else
                message += Sentence(size_t(40 + Pick(30))) + "\r\n";
        }
        message += "\r\n-- \r\n" + name + "\r\n\r\n";

        // A few threads lose their first message: it is remembered, not written.
        if (!parent && Chance(3)) {
            recent.push_back(sent);
            Next(n, message);
            return;
        }
        recent.push_back(std::move(sent));
        // Only the last 300 entries are ever picked as parents, so dropping the oldest past 2000
        // changes no choice.
        if (recent.size() > 2000)
            recent.pop_front();
    }

    std::mt19937_64 random;
    int senders;
    int64_t now = 1577872800; // 2020-01-01
    std::deque<TSent> recent;
};
