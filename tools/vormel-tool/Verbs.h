#pragma once

// One verb of the command line: its name, a usage line and what runs it.
struct TToolVerb
{
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv); // argv[0] is the verb
};

// Every verb, ended by an entry with a null name.
extern const TToolVerb kToolVerbs[];

int RunActVerb(int argc, char** argv);
int RunAddressesVerb(int argc, char** argv);
int RunCancelVerb(int argc, char** argv);
int RunComposeVerb(int argc, char** argv);
int RunConfigVerb(int argc, char** argv);
int RunFindVerb(int argc, char** argv);
int RunFoldersVerb(int argc, char** argv);
int RunListVerb(int argc, char** argv);
int RunMessageVerb(int argc, char** argv);
int RunRulesVerb(int argc, char** argv);
int RunSaveVerb(int argc, char** argv);
int RunScanDateVerb(int argc, char** argv);
int RunShowVerb(int argc, char** argv);
int RunStoreArticleVerb(int argc, char** argv);
int RunViewVerb(int argc, char** argv);
int RunViewerVerb(int argc, char** argv);

// Exit status of a verb that could not do its work.
constexpr int ToolFailure = 2;
