#pragma once

#include "store/StoreTestSupport.h"

#include <filesystem>
#include <map>
#include <string>

// A UUPC set-up with news enabled: UUPCNEWS names a spool in the test's
// directory, the snews option is on, and groups and articles are written
// into the spool as the news system writes them.
class TNewsTest : public TStoreTest
{
protected:
    const std::string news = dir / "news";
    const std::string home = dir / "home";
    TScopedEnv newsVariable{"UUPCNEWS", news.c_str()};

    struct TGroup
    {
        std::string base;
        long high = 0;
        char flag = 'y';
    };
    std::map<std::string, TGroup> groups;

    void SetUp() override
    {
        TStoreTest::SetUp();
        std::filesystem::create_directories(news + "/NEWSBASE");
        Configure("Options=snews\n");
    }

    // A group with an empty group file and index, listed in the active list.
    void AddGroup(const std::string& name, const std::string& base, char flag = 'y')
    {
        groups[name] = {base, 0, flag};
        WriteFile(GroupFile(name), "");
        WriteFile(GroupFile(name) + ".IDX", "");
        WriteActive();
    }

    // Appends an article (LF line ends) to the group; its number is returned.
    long AddArticle(const std::string& name, const std::string& article)
    {
        TGroup& group = groups.at(name);
        const std::string file = GroupFile(name);
        const std::string before = ReadFile(file);
        WriteFile(file, before + article + "@@@@END\n");
        const long number = ++group.high;
        char line[64];
        std::snprintf(line, sizeof line, "%08zu %08ld %08d  subject\n", before.size(), number, 0);
        WriteFile(file + ".IDX", ReadFile(file + ".IDX") + line);
        WriteActive();
        return number;
    }

    void WriteActive()
    {
        std::string text;
        for (const auto& [name, group] : groups) {
            char line[256];
            std::snprintf(line, sizeof line, "%s %s %08d %08ld %c\n", name.c_str(),
                          group.base.c_str(), 1, group.high, group.flag);
            text += line;
        }
        WriteFile(news + "/ACTIVE", text);
    }

    std::string GroupFile(const std::string& name) const
    {
        return news + "/NEWSBASE/" + groups.at(name).base;
    }

    std::string ReadRecord() const { return ReadFile(home + "/SNEWS.NRC"); }
};

// An article as the news system stores it.
inline std::string Article(const std::string& id, const std::string& subject,
                           const std::string& extra = "", const std::string& body = "body\n")
{
    return "From: Erik Engel <erik@example.org>\nNewsgroups: comp.test\nSubject: " + subject +
           "\nDate: Wed, 09 Dec 2026 09:00:00 +0000\nMessage-ID: <" + id + ">\n" + extra + "\n" +
           body;
}

// The article with another sender in place of Article's.
inline std::string WithSender(std::string article, const std::string& from)
{
    const std::string sender = "Erik Engel <erik@example.org>";
    return article.replace(article.find(sender), sender.size(), from);
}
