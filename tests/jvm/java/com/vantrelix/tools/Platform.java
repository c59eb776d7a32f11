package com.vantrelix.tools;

import lawn.jvmtest.HostCalls;

/** The host's wall clock. */
public final class Platform {
    public static int now = 1_700_000_000;

    private Platform() {}

    static int unixTime() {
        HostCalls.record("Platform.unixTime");
        return now;
    }
}
