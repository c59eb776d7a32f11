package com.app.manager;

import lawn.jvmtest.HostCalls;

/** The host manager: rating, leaderboards, achievements, links, sharing. */
public final class AndroidManager {
    private AndroidManager() {}

    static void vibration() { HostCalls.record("AndroidManager.vibration"); }

    static void rateApp() { HostCalls.record("AndroidManager.rateApp"); }

    static void handleQuitFromMenu() { HostCalls.record("AndroidManager.handleQuitFromMenu"); }

    static void gameServicesSignIn() { HostCalls.record("AndroidManager.gameServicesSignIn"); }

    static void updateTopScoreLeaderboard(String id, int score) {
        HostCalls.record("AndroidManager.updateTopScoreLeaderboard", id, score);
    }

    static void showLeaderboards() { HostCalls.record("AndroidManager.showLeaderboards"); }

    static void submitAchievement(String id) { HostCalls.record("AndroidManager.submitAchievement", id); }

    static void openUrl(String url) { HostCalls.record("AndroidManager.openUrl", url); }

    static void shareTheGame(String message, String subject, int n) {
        HostCalls.record("AndroidManager.shareTheGame", message, subject, n);
    }

    public static native void giveVideoReward(String result);
}
