package lawn.jvmtest;

import java.util.ArrayList;
import java.util.List;

/** What the game asked of the host's Java side, one line per call, and how the host answers. */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();

    /** The name of a host method that throws when called next (once), or null. */
    public static String throwFrom;

    private HostCalls() {}

    /** A call as the record holds it: FacebookManager.GetUserProfilePictureAsync(1, "101"). */
    public static String line(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(args[i] instanceof String ? "\"" + args[i] + "\"" : String.valueOf(args[i]));
        }
        return line.append(')').toString();
    }

    /** Records a call; throws when asked to. */
    public static synchronized void record(String method, Object... args) {
        calls.add(line(method, args));
        String name = method.substring(method.indexOf('.') + 1);
        if (name.equals(throwFrom)) {
            throwFrom = null;
            throw new IllegalStateException("the host failed in " + name);
        }
    }

    /** The calls since the last take, in order. */
    public static synchronized List<String> take() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }
}
