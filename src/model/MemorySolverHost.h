// A solver host without any window: the panel is seven numbers in memory. Used by the CLI to
// solve tiers and by the tests.
#pragma once

#include "model/Assembly.h"
#include "model/SolverHost.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

class CMemorySolverHost : public CSolverHost {
public:
    explicit CMemorySolverHost(UserPrompt& prompt) : PromptRef(prompt) {}

    // Fills the panel from a tier and from the accepted stretch copies, as the view does.
    void LoadPanelFromTier(const Assembly& assembly, int index);
    void SetPanelValue(PanelField field, double value);

    int CurrentTier() const override { return TierNum; }
    double PanelValue(PanelField field) const override;
    void ShowPanelValue(PanelField field, double value) override { SetPanelValue(field, value); }
    void ClearResults() override;
    void ShowResults(double tileTop, double tileBase, double tileHeight) override;
    void SetResultsValid(bool valid) override { ResultsValid = valid; }
    bool Sticky() const override { return StickyOn; }
    void SetAcceptedStretch(double stretchX, double stretchY) override;
    void PostRecalcAll() override { ++RecalcAllPosted; }
    void SetModified() override { Modified = true; }
    UserPrompt& Prompt() override { return PromptRef; }

    int TierNum = 0;
    bool StickyOn = true;
    bool ResultsValid = false;
    bool Modified = false;
    int RecalcAllPosted = 0;
    double AcceptedStretchX = 0.0;
    double AcceptedStretchY = 0.0;
    // The three result fields; empty (and 0) until a solve shows them.
    bool ResultsShown = false;
    double ResultTop = 0.0, ResultBase = 0.0, ResultHeight = 0.0;

private:
    static std::size_t Slot(PanelField field);
    UserPrompt& PromptRef;
    std::array<double, 7> Values{};
};

// What a solve told, split: a refused solve's last message is its refusal ("refused" when it
// told nothing), the messages before it warnings. Returns the refusal, empty for a solve that
// went through, and leaves only the warnings in told.
std::string TakeRefusal(bool solved, std::vector<std::string>& told);

// Solves every tier again from its stored values with the assembly's stretch values, as the
// desktop program does after opening or undoing. The result holds each tier's refusal message,
// empty when it was solved; the other messages go to warnings as "tier i: text".
std::vector<std::string> SolveAllTiersInMemory(Assembly& assembly,
                                               std::vector<std::string>& warnings);
