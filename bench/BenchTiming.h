#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// Least and middle of several timings, in milliseconds: the least disturbed
// figure and the typical one.
struct Spread {
  double min = 0;
  double median = 0;
};
Spread spreadOf(std::vector<double> values);

// An action timed against its floor, run by run in turn, so that both see
// the same load; the ratio is taken pair by pair, and its median in each of
// several sets of runs, so that a goal is met only when every set meets it.
struct AgainstFloor {
  Spread action;  // over every run
  Spread floor;
  std::vector<double> setRatios;  // each set's median ratio
};

constexpr int kSets = 3;

template <typename Work>
double millisecondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Best of several runs, in milliseconds.
template <typename Work>
double bestMilliseconds(int runs, Work work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) best = std::min(best, millisecondsOf(work));
  return best;
}

// kSets sets of runs; prepare() runs untimed before each action.
template <typename Floor, typename Action, typename Prepare = void (*)()>
AgainstFloor timeAgainstFloor(
    int runs, Floor&& floor, Action&& action, Prepare&& prepare = [] {}) {
  std::vector<double> floors, actions;
  AgainstFloor timing;
  for (int set = 0; set < kSets; ++set) {
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
      floors.push_back(millisecondsOf(floor));
      prepare();
      actions.push_back(millisecondsOf(action));
      ratios.push_back(actions.back() / floors.back());
    }
    timing.setRatios.push_back(spreadOf(ratios).median);
  }
  timing.action = spreadOf(actions);
  timing.floor = spreadOf(floors);
  return timing;
}

// The floor of every pass over an archive: read() the whole file into a
// buffer, nothing else.
void plainRead(const std::string& path);

// The process's peak resident memory so far (VmHWM), in MiB.
double peakMemoryMiB();

// The goals on ratios are set for a year of 100,000 cards: below that a
// process's or a window's fixed costs outweigh reading so small a file.
constexpr std::size_t kJudgedCards = 100000;

// The heading of printAgainstFloor's lines, first column named first.
void printHeading(const char* first, const char* floor);

// One line: what, the cards, action and floor (min/median ms), each set's
// median ratio, the goal, and at kJudgedCards "met" when every set's median
// is within it.
void printAgainstFloor(const char* what, std::size_t cards, const AgainstFloor& timing, double goal);
