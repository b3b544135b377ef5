#pragma once
// A long session of a user, driven through the real program's menus, mouse and file dialogs: zooms,
// steps back and forward through the sections, saves of every kind and parameter files opened, in a
// fixed order of rounds. And what the process holds meanwhile, read from /proc/self.
#include <cstdint>
#include <string>

struct ProcessHolding {
    std::int64_t residentKiB = 0; // VmRSS
    std::int64_t descriptors = 0; // open file descriptors
    std::int64_t threads = 0;
};
ProcessHolding processHolding();

class SoakSession {
  public:
    // Rounds of StepsPerRound steps: the start file or the last PNG opened, five zooms, five steps
    // back or forward, one save of each of the four kinds.
    static constexpr std::int64_t StepsPerRound = 15;

    explicit SoakSession(std::string folder); // where its files are written and read
    // Writes the start file (a shallow depth, so that a picture takes little time) and opens it.
    bool start();
    // Step number (from 0) of the rounds; false when it did not end as it should. failure() says why.
    bool step(std::int64_t number);
    const std::string& failure() const { return failure_; }

  private:
    bool fail(const std::string& why);
    bool open(const std::string& name);
    bool zoom(std::int64_t number);
    bool move(const std::string& item);
    bool save(const std::string& item, const std::string& name, const std::string& message);

    std::string folder_;
    std::string failure_;
};
