/*
 * Times one runner step of 1/60 s over endless animations of four kinds: plain tweens, tweens
 * killed and restarted, sequences, and animator clips. Each benchmark makes a test app, installs
 * the tween runner in it, and only then creates objects and their animations, since the timed loop
 * steps that runner by hand. The loops are endless so the load stays the same however many
 * iterations the library picks. Set-up stands before the loop and is not timed.
 */
#include <benchmark/benchmark.h>
#include <vector>
#include "engine/anim/Animator.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestApp.h"

namespace {

// One frame's step over a screenful of endless tweens: the board's cells pulsing, say.
void TweenStep(benchmark::State& state) {
    engine::TestApp app;
    engine::TweenRunner::Install(app);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& cell = engine::GameObject::Create("Cell");
        engine::Tween::Scale(cell, 1.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tween::AnchoredPositionX(cell, 100.0f, 0.7f).SetLoops(-1, engine::LoopType::Restart);
    }
    for (auto _ : state) {
        engine::TweenRunner::Instance().Step(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // Two tweens per cell, so an argument of 100 reports 200 items for each step.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(TweenStep)->Arg(100)->Arg(1000);

// A board start: each cell's tweens killed and a new one started, among every other cell's.
// The complexity fit shows whether a kill by target grows with the tweens of other targets.
void KillByTargetPerCell(benchmark::State& state) {
    engine::TestApp app;
    engine::TweenRunner::Install(app);
    std::vector<engine::GameObject*> cells;
    for (int i = 0; i < state.range(0); ++i) {
        cells.push_back(&engine::GameObject::Create("Cell"));
        engine::Tween::Scale(*cells.back(), 1.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        for (engine::GameObject* cell : cells) {
            engine::Tween::Kill(*cell);
            // Starting a tween again right after the kill leaves one for the next iteration to
            // find; without it, all kills after the first round would have nothing to do.
            engine::Tween::Scale(*cell, 1.2f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        }
        // The step is timed too, so the fitted curve covers kill, start and step together.
        engine::TweenRunner::Instance().Step(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.SetComplexityN(state.range(0));
}
// Sizes run 64, 256, 1024, 4096, 16384; with no argument, Complexity picks the curve that fits
// best.
BENCHMARK(KillByTargetPerCell)->RangeMultiplier(4)->Range(64, 16384)->Complexity()->Unit(benchmark::kMicrosecond);

void SequenceStep(benchmark::State& state) {
    engine::TestApp app;
    engine::TweenRunner::Install(app);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& coin = engine::GameObject::Create("Coin");
        engine::Sequence::Create()
            .Append(engine::Tween::Scale(coin, 0.8f, 0.3f).SetEase(engine::Ease::OutBack))
            .Append(engine::Tween::AnchoredPosition(coin, {300.0f, 900.0f}, 0.6f).SetEase(engine::Ease::InBack))
            .Join(engine::Tween::Scale(coin, 1.0f, 0.6f))
            .AppendCallback([] {})
            .SetLoops(-1, engine::LoopType::Restart);
    }
    for (auto _ : state) {
        engine::TweenRunner::Instance().Step(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // A whole sequence counts as one item although it holds three tweens, so this rate can't be
    // set beside that of TweenStep, which counts single tweens.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SequenceStep)->Arg(100);

void AnimatorStep(benchmark::State& state) {
    engine::TestApp app;
    engine::TweenRunner::Install(app);
    engine::AnimationClip idle("Idle", true);
    idle.AddTrack("", engine::AnimatedProperty::Rotation, engine::AnimationCurve::EaseInOut(0.0f, -10.0f, 1.0f, 10.0f))
        .AddTrack("", engine::AnimatedProperty::ScaleX, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.1f))
        .AddTrack("", engine::AnimatedProperty::ScaleY, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.1f));
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& needle = engine::GameObject::Create("Needle");
        auto& animator = needle.AddComponent<engine::Animator>();
        // The clip is added first because Play finds it by name.
        animator.AddClip(idle);
        animator.Play("Idle");
    }
    for (auto _ : state) {
        engine::TweenRunner::Instance().Step(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnimatorStep)->Arg(100);

} // namespace
