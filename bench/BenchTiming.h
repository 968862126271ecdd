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
// the same load; the ratio is taken pair by pair.
struct AgainstFloor {
  Spread action;
  Spread floor;
  Spread ratio;
};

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

// prepare() runs untimed before each action.
template <typename Floor, typename Action, typename Prepare = void (*)()>
AgainstFloor timeAgainstFloor(
    int runs, Floor&& floor, Action&& action, Prepare&& prepare = [] {}) {
  std::vector<double> floors, actions, ratios;
  for (int run = 0; run < runs; ++run) {
    floors.push_back(millisecondsOf(floor));
    prepare();
    actions.push_back(millisecondsOf(action));
    ratios.push_back(actions.back() / floors.back());
  }
  return {spreadOf(actions), spreadOf(floors), spreadOf(ratios)};
}

// The floor of every pass over an archive: read() the whole file into a
// buffer, nothing else.
void plainRead(const std::string& path);

// The process's peak resident memory so far (VmHWM), in MiB.
double peakMemoryMiB();

// The goals on ratios are set for a year of 100,000 cards: below that a
// process's or a window's fixed costs outweigh reading so small a file.
constexpr std::size_t kJudgedCards = 100000;

// One line: what, the cards, action and floor (min/median ms), the median
// ratio, and at kJudgedCards whether it meets the goal.
void printAgainstFloor(const char* what, std::size_t cards, const AgainstFloor& timing, double goal);
