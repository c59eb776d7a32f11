package lawn.jvmtest;

import java.util.ArrayList;
import java.util.List;

/** The game's operations that call the host, run on request (tests/jvm/probe/game_probe.cpp). */
final class GameProbe {
    private static final List<String> reports = new ArrayList<>();

    private GameProbe() {}

    /** Runs one operation of the game on the main thread; false for an operation it does not know. */
    static native boolean run(String operation, String argument);

    /** Called by the game, through its Java bridge, with what an operation answered. */
    static void report(String what, String value) { reports.add(what + "=" + value); }

    /** The reports since the last take, in order. */
    static List<String> take() {
        List<String> out = new ArrayList<>(reports);
        reports.clear();
        return out;
    }
}
