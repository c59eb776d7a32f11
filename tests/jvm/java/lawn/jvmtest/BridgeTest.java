package lawn.jvmtest;

import com.app.manager.AndroidManager;
import com.vantrelix.tools.AdWrapper;
import com.vantrelix.tools.FacebookManager;
import com.vantrelix.tools.Platform;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Runs the game library in this JVM, as a phone's host runs it, and checks both directions of its
 * Java bridge from the Java side: the game's calls reach these classes' static methods with their
 * signatures and arguments, and the native methods take good, null and unequal input.
 *
 * <p>Arguments: the library, the folder holding "res", a writable folder, and what to check:
 * "library" (the game library as built: its entry points, and the host calls the running game
 * makes) or "host-calls" (a copy of it with GameProbe, which runs each operation of the game that
 * calls the host, for those nothing in the running game reaches yet).
 */
public final class BridgeTest {
    private static int failures = 0;
    private static String askLife;
    private static String giveLife;
    private static String moreGamesUrl;

    private BridgeTest() {}

    /** The number of failed checks (each printed as a FAIL line). */
    public static int run(String[] args) throws IOException {
        if (args.length != 4) {
            System.err.println("usage: BridgeTest LIBRARY RESOURCE_ROOT WRITABLE_DIR library|host-calls");
            return 1;
        }
        String settings =
            Files.readString(Path.of(args[1], "res", "config", "deployment.xml"), StandardCharsets.UTF_8);
        askLife = setting(settings, "SOCIAL_ASK_LIFE_OBJECT_ID");
        giveLife = setting(settings, "SOCIAL_GIVE_LIFE_OBJECT_ID");
        moreGamesUrl = setting(settings, "MORE_GAMES_URL");
        check(Activity.CLASS_PATH.equals(setting(settings, "HOST_ACTIVITY_CLASS")),
            "the test's activity is the one the settings name");

        System.load(args[0]);
        if (args[3].equals("library")) {
            checkLibrary(args[1], args[2]);
        } else if (args[3].equals("host-calls")) {
            checkHostCalls(args[1], args[2]);
        } else {
            check(false, "known mode " + args[3]);
        }
        return failures;
    }

    // --- the game library as built -----------------------------------------------------------

    private static void checkLibrary(String resourceRoot, String writableDir) {
        check(Activity.start(resourceRoot, writableDir, 42L, 800, 480) == 0, "the engine starts");
        expectCalls("the launch", "FacebookManager.GetRequests()", "FacebookManager.GetFriends(0)");
        frames(10);
        expectCalls("the first frames");

        // Requests: an ask is throttled (the clock) and kept, a gift kept, anything else deleted.
        FacebookManager.executeGetRequestsCallback(strings("r1", "r2", "r3"), strings("101", "102", "103"),
            strings("Ann", "Zoë 🌻", "Cy"), strings(askLife, giveLife, "junk"));
        expectCalls("a request list before the next frame");
        frames(1);
        expectCalls("a request list", "Platform.unixTime()",
            "FacebookManager.GetUserProfilePictureAsync(1, \"101\")",
            "FacebookManager.GetUserProfilePictureAsync(2, \"102\")",
            "FacebookManager.DeleteRequest(\"r3\")");

        FacebookManager.executeGetRequestsCallback(strings("u1", "u2", "u3"), strings("201", "202"),
            strings("A", "B", "C"), strings("junk", "junk", "junk"));
        frames(1);
        expectCalls("unequal arrays: as many records as the shortest has",
            "FacebookManager.DeleteRequest(\"u1\")", "FacebookManager.DeleteRequest(\"u2\")");

        FacebookManager.executeGetRequestsCallback(strings("n1", null, "n3"), strings("301", "302", "303"),
            strings(null, "B", null), strings("junk", "junk", null));
        frames(1);
        expectCalls("null elements are \"\": a record without an id is dropped, one without data deleted",
            "FacebookManager.DeleteRequest(\"n1\")", "FacebookManager.DeleteRequest(\"n3\")");

        FacebookManager.executeGetRequestsCallback(null, strings("401"), strings("N"), strings("junk"));
        FacebookManager.executeGetRequestsCallback(null, null, null, null);
        frames(1);
        expectCalls("a null array is an empty list");

        String[] ids = new String[1500];
        String[] junk = new String[ids.length];
        List<String> deletes = new ArrayList<>();
        for (int i = 0; i < ids.length; ++i) {
            ids[i] = "j" + i;
            junk[i] = "junk";
            if (i < 1000) deletes.add("FacebookManager.DeleteRequest(\"j" + i + "\")");
        }
        FacebookManager.executeGetRequestsCallback(ids, ids, ids, junk);
        frames(1);
        expectCalls("a list longer than 1000 is cut at 1000", deletes.toArray(new String[0]));

        Thread sdk = new Thread(()
                                    -> FacebookManager.executeGetRequestsCallback(
                                        strings("t1"), strings("601"), strings("T"), strings("junk")));
        sdk.start();
        join(sdk);
        expectCalls("an answer from another thread waits for the main thread");
        frames(1);
        expectCalls("an answer from another thread", "FacebookManager.DeleteRequest(\"t1\")");

        // The launch's friends: the answer runs its completion once (which loads the scores).
        FacebookManager.executeGetFriendsCallback(true, strings("101", "102"), strings("Ann", "Bo"), 0);
        frames(1);
        expectCalls("the friends answer", "FacebookManager.isLoggedIn()");
        FacebookManager.executeGetFriendsCallback(true, strings("101"), strings("Ann"), 0);
        FacebookManager.executeGetFriendsCallback(true, null, strings("Ann"), 0);
        FacebookManager.executeGetFriendsCallback(false, strings("101", "102"), null, 9);
        frames(1);
        expectCalls("a second answer, and answers nobody waits for");

        // Answers with nothing, or nothing more, waiting for them.
        FacebookManager.executeBooleanCallback(77, true);
        FacebookManager.executeStringCallback(1, null);
        FacebookManager.executeStringCallback(1, "again");
        AdWrapper.onCompleteRewardedVideo(1);
        AndroidManager.giveVideoReward("1");
        AndroidManager.giveVideoReward(null);
        Activity.videoReward("abc");
        Activity.videoReward(null);
        Activity.shareFbReward();
        frames(1);
        expectCalls("answers nobody waits for");

        Activity.touch(0, 1, 400f, 240f);
        Activity.touch(1, 1, 410f, 250f);
        Activity.touch(2, 1, 410f, 250f);
        Activity.key(4, true);
        Activity.key(4, false);
        frames(2);
        Activity.enterBackground();
        frames(2);
        Activity.enterForeground();
        frames(2);
        expectCalls("touches, keys, the background and back");

        Activity.stop();
        FacebookManager.executeBooleanCallback(0, true);
        expectCalls("an answer after the engine stopped is dropped");

        check(Activity.start(resourceRoot, writableDir, 7L, 480, 800) == 0, "a second run starts");
        expectCalls(
            "a second run's launch", "FacebookManager.GetRequests()", "FacebookManager.GetFriends(0)");
        frames(2);
        Activity.stop();
        expectCalls("the second run");
    }

    // --- every host call of the game, through GameProbe -------------------------------------

    private static void checkHostCalls(String resourceRoot, String writableDir) {
        check(Activity.start(resourceRoot, writableDir, 42L, 800, 480) == 0, "the engine starts");
        frames(2);
        HostCalls.take();

        // The clock, passed through as the host says it.
        probe("unixTime", "", calls("Platform.unixTime()"), reports("unixTime=1700000000"));
        Platform.now = -5;
        probe("unixTime", "", calls("Platform.unixTime()"), reports("unixTime=-5"));

        // The social network's plain calls, and strings both ways.
        probe("isLoggedIn", "", calls("FacebookManager.isLoggedIn()"), reports("isLoggedIn=true"));
        probe("hasWritePermission", "", calls("FacebookManager.hasWritePermission()"),
            reports("hasWritePermission=true"));
        probe("GetUserID", "", calls("FacebookManager.GetUserID()"), reports("GetUserID=1234567890"));
        FacebookManager.userId = "../1234";
        probe("GetUserID", "", calls("FacebookManager.GetUserID()"), reports("GetUserID="));
        FacebookManager.userId = null;
        probe("GetUserID", "", calls("FacebookManager.GetUserID()"), reports("GetUserID="));
        probe("Logout", "", calls("FacebookManager.Logout()"), reports("Logout=true"));

        probe("Login", "", calls("FacebookManager.Login(" + nextNumber() + ")"), reports());
        answerLater(()
                        -> FacebookManager.executeBooleanCallback(FacebookManager.lastNumber, true),
            "the sign-in answer", calls(), reports("Login=true"));
        answerLater(()
                        -> FacebookManager.executeBooleanCallback(FacebookManager.lastNumber, false),
            "a second sign-in answer", calls(), reports());

        probe("GetCurrentUserName", "", calls("FacebookManager.GetCurrentUserName(" + nextNumber() + ")"),
            reports());
        answerLater(()
                        -> FacebookManager.executeStringCallback(FacebookManager.lastNumber, "Zoë 🌻 \uD800x"),
            "the name, with a lone surrogate", calls(), reports("GetCurrentUserName=Zoë 🌻 \uFFFDx"));
        probe("GetCurrentUserName", "", calls("FacebookManager.GetCurrentUserName(" + nextNumber() + ")"),
            reports());
        answerLater(()
                        -> FacebookManager.executeStringCallback(FacebookManager.lastNumber, null),
            "a null name", calls(), reports("GetCurrentUserName="));

        String askTitle = text("TXT_FRIEND_ASK_LIFE_TITLE");
        String askMessage = text("TXT_FRIEND_ASK_LIFE_MSG");
        probe("AskFriendsForLife", "",
            calls(call("FacebookManager.AskFriendsForLife", askLife, askTitle, askMessage)), reports());
        probe("GetRequests", "", calls("FacebookManager.GetRequests()"), reports());

        FacebookManager.executeGetRequestsCallback(
            strings("r1", "r2"), strings("101", "102"), strings("Ann", "Zoë 🌻"), strings(askLife, askLife));
        frames(1);
        HostCalls.take();
        probe("requests", "", calls(), reports("requests=r1/101/Ann;r2/102/Zoë 🌻;"));
        String giveTitle = text("TXT_FRIEND_GIVE_LIFE_TITLE");
        String giveMessage = text("TXT_FRIEND_GIVE_LIFE");
        probe("AcceptFirstRequest", "",
            calls(call("FacebookManager.AcceptRequest", "101", "r1", giveLife, giveTitle, giveMessage)),
            reports("accepted=true"));
        probe("DeleteFirstRequest", "", calls("FacebookManager.DeleteRequest(\"r2\")"),
            reports("deleted=true"));
        probe("requests", "", calls(), reports("requests="));

        probe("GetFriends", "", calls("FacebookManager.GetFriends(" + nextNumber() + ")"), reports());
        answerLater(()
                        -> FacebookManager.executeGetFriendsCallback(true, strings("101", "102", "103"),
                            strings("Ann", null), FacebookManager.lastNumber),
            "friends in unequal arrays", calls(), reports("GetFriends=true"));
        probe("friends", "", calls(), reports("friends=101:Ann;102:;"));

        probe("picture", "777",
            calls("FacebookManager.GetUserProfilePictureAsync(" + nextNumber() + ", \"777\")"),
            reports("picture="));
        probe("picture", "777", calls(), reports("picture="));
        probe("picture", "../777", calls(), reports("picture="));

        // A Java method that throws answers nothing, and the next call goes through.
        HostCalls.throwFrom = "isLoggedIn";
        probe("isLoggedIn", "", calls("FacebookManager.isLoggedIn()"), reports("isLoggedIn=false"));
        probe("isLoggedIn", "", calls("FacebookManager.isLoggedIn()"), reports("isLoggedIn=true"));
        FacebookManager.userId = "42";
        HostCalls.throwFrom = "GetUserID";
        probe("GetUserID", "", calls("FacebookManager.GetUserID()"), reports("GetUserID="));
        probe("GetUserID", "", calls("FacebookManager.GetUserID()"), reports("GetUserID=42"));

        // Methods the host does not have: reported, and nothing is left pending.
        probe("missingClass", "", calls(), reports("missingClass=not found"));
        probe("missingMethod", "", calls(), reports("missingMethod=not found"));
        probe("wrongSignature", "", calls(), reports("wrongSignature=not found"));
        probe("unixTime", "", calls("Platform.unixTime()"), reports("unixTime=-5"));

        // The host manager.
        probe("rateMe", "", calls("AndroidManager.rateApp()"), reports());
        probe("showLeaderBoard", "", calls("AndroidManager.showLeaderboards()"), reports());
        probe("sendScore", "board.top",
            calls("AndroidManager.updateTopScoreLeaderboard(\"board.top\", 1234)"), reports());
        probe("submitAchievement", "ach.first", calls("AndroidManager.submitAchievement(\"ach.first\")"),
            reports());
        probe("openUrl", "https://example.com/?q=é🌻",
            calls("AndroidManager.openUrl(\"https://example.com/?q=é🌻\")"), reports());
        probe("likeFacebookPage", "", calls("AndroidManager.openUrl(\"\")"), reports());
        probe("likeCommunityPage", "", calls("AndroidManager.openUrl(\"\")"), reports());
        probe("moreGames", "", calls(call("AndroidManager.openUrl", moreGamesUrl)), reports());
        String[] share = report("shareTexts", "").split("\\|", 2);
        probe("shareTheGame", "7", calls(call("AndroidManager.shareTheGame", share[0], share[1], 7)),
            reports());
        probe("handleQuitFromMenu", "", calls("AndroidManager.handleQuitFromMenu()"), reports());
        probe("loginGameCenter", "", calls("AndroidManager.gameServicesSignIn()"), reports());
        probe("vibration", "", calls("AndroidManager.vibration()"), reports());

        // Rewarded videos through the ad facade: the stored amount once for a positive result, else -1.
        probe("playRewardedVideo", "1000", calls("Activity.playRewardedVideo()"), reports());
        answerLater(() -> Activity.videoReward("1"), "a video's result", calls(), reports("video=1000"));
        answerLater(() -> Activity.videoReward("1"), "a second result", calls(), reports());
        for (String result : new String[] {"0", "-5", "abc", "99999999999999999999", null}) {
            probe("playRewardedVideo", "500", calls("Activity.playRewardedVideo()"), reports());
            answerLater(()
                            -> AndroidManager.giveVideoReward(result),
                "the video result " + result, calls(), reports("video=-1"));
        }
        probe("playRewardedVideo", "100", calls("Activity.playRewardedVideo()"), reports());
        probe("playRewardedVideo", "200", calls("Activity.playRewardedVideo()"), reports());
        answerLater(()
                        -> AndroidManager.giveVideoReward("3"),
            "a result for the second of two requests", calls(), reports("video=200"));
        probe("showInterstitialAdmob", "", calls("Activity.showInterstitialAdmob()"), reports());
        probe("showInterstitialChartboost", "", calls("Activity.showInterstitialChartboost()"), reports());

        // The ad wrapper.
        probe("Initialize", "",
            calls("AdWrapper.InitChartboost()", "AdWrapper.CacheMoreApps()",
                "AdWrapper.RequestChartboostInterstitial()", "AdWrapper.RequestRewardedVideo()",
                "AdWrapper.RequestRewardedVideo()", "AdWrapper.RequestAdMobInterstitial()",
                "AdWrapper.RequestAdMobRewardedVideo()"),
            reports());
        probe("ShowRewardedVideo", "", calls("AdWrapper.ShowRewardedVideo()"), reports());
        answerLater(()
                        -> AdWrapper.onCompleteRewardedVideo(7),
            "a video's completion", calls("AdWrapper.RequestRewardedVideo()"), reports("adVideo=7"));
        probe("ShowAdMobRewardedVideo", "", calls("AdWrapper.ShowAdMobRewardedVideo()"), reports());
        answerLater(()
                        -> AdWrapper.onCompleteRewardedVideo(3),
            "an AdMob video's completion", calls("AdWrapper.RequestAdMobRewardedVideo()"),
            reports("adVideo=3"));
        AdWrapper.canShow = false;
        probe("ShowRewardedVideo", "",
            calls("AdWrapper.ShowRewardedVideo()", "AdWrapper.RequestRewardedVideo()"),
            reports("adVideo=-1"));
        probe(
            "ShowAdMobRewardedVideo", "", calls("AdWrapper.ShowAdMobRewardedVideo()"), reports("adVideo=-1"));
        AdWrapper.canShow = true;
        probe("ShowChartboostInterstitial", "",
            calls("AdWrapper.ShowChartboostInterstitial()", "AdWrapper.RequestChartboostInterstitial()"),
            reports("ShowChartboostInterstitial=true"));
        probe("ShowAdMobInterstitial", "",
            calls("AdWrapper.ShowAdMobInterstitial()", "AdWrapper.RequestAdMobInterstitial()"),
            reports("ShowAdMobInterstitial=true"));
        probe("ShowBanner", "", calls("AdWrapper.ShowBanner()"), reports());
        probe("HideBanner", "", calls("AdWrapper.HideBanner()"), reports());
        probe("GetBannerHeight", "", calls("AdWrapper.GetBannerHeight()"), reports("GetBannerHeight=50"));
        probe("BannerIsOpened", "", calls("AdWrapper.BannerIsOpened()"), reports("BannerIsOpened=true"));
        probe("ShowMoreApps", "", calls("AdWrapper.ShowMoreApps()"), reports());
        probe("ShowCycleInterstitial", "", calls("AdWrapper.ShowCycleInterstitial()"), reports());

        Activity.stop();
    }

    // --- helpers -----------------------------------------------------------------------------

    private static void check(boolean ok, String what) {
        if (ok) return;
        ++failures;
        System.err.println("FAIL: " + what);
    }

    private static void expectCalls(String step, String... expected) {
        List<String> got = HostCalls.take();
        check(got.equals(Arrays.asList(expected)),
            step + ": expected the calls " + shorten(Arrays.asList(expected)) + ", the game made "
                + shorten(got));
    }

    private static String shorten(List<String> list) {
        return list.size() <= 12 ? list.toString()
                                 : list.subList(0, 12) + " and " + (list.size() - 12) + " more";
    }

    private static void frames(int n) {
        for (int i = 0; i < n; ++i) Activity.frame();
    }

    private static void join(Thread thread) {
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            check(false, "the other thread finished");
        }
    }

    private static String[] strings(String... values) { return values; }

    private static List<String> calls(String... expected) { return Arrays.asList(expected); }

    private static List<String> reports(String... expected) { return Arrays.asList(expected); }

    private static String call(String method, Object... args) { return HostCalls.line(method, args); }

    /** The number the game's next numbered social call will use: one past the last one. */
    private static int nextNumber() { return FacebookManager.lastNumber + 1; }

    /** Runs a probe operation and checks the host calls it made and what it reported. */
    private static void probe(String operation, String argument, List<String> calls, List<String> reports) {
        String step = operation + "(" + argument + ")";
        check(GameProbe.run(operation, argument), "the probe knows " + operation);
        List<String> got = HostCalls.take();
        check(got.equals(calls), step + ": expected the calls " + calls + ", the game made " + got);
        List<String> said = GameProbe.take();
        check(said.equals(reports), step + ": expected the reports " + reports + ", the game said " + said);
    }

    /** An answer from the host, delivered at the next frame. */
    private static void answerLater(Runnable answer, String step, List<String> calls, List<String> reports) {
        answer.run();
        check(GameProbe.take().isEmpty(), step + ": nothing before the next frame");
        frames(1);
        List<String> got = HostCalls.take();
        check(got.equals(calls), step + ": expected the calls " + calls + ", the game made " + got);
        List<String> said = GameProbe.take();
        check(said.equals(reports), step + ": expected the reports " + reports + ", the game said " + said);
    }

    /** The one value an operation reports. */
    private static String report(String operation, String argument) {
        GameProbe.run(operation, argument);
        List<String> said = GameProbe.take();
        HostCalls.take();
        check(said.size() == 1, operation + " reports one value");
        return said.isEmpty() ? "" : said.get(0).substring(said.get(0).indexOf('=') + 1);
    }

    private static String text(String key) { return report("text", key); }

    private static String setting(String file, String name) {
        Matcher m = Pattern.compile("name=\"" + name + "\"\\s+value=\"([^\"]*)\"").matcher(file);
        if (m.find()) return m.group(1);
        check(false, "the settings have " + name);
        return "";
    }
}
