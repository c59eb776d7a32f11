package com.vantrelix.tools;

import lawn.jvmtest.HostCalls;

/** The social network as a phone's host offers it: the methods the game calls and its native answers. */
public final class FacebookManager {
    public static boolean loggedIn = true;
    public static String userId = "1234567890";
    /** The callback number of the last numbered call. */
    public static int lastNumber = -1;

    private FacebookManager() {}

    static void Login(int number) {
        lastNumber = number;
        HostCalls.record("FacebookManager.Login", number);
    }

    static void Logout() { HostCalls.record("FacebookManager.Logout"); }

    static boolean isLoggedIn() {
        HostCalls.record("FacebookManager.isLoggedIn");
        return loggedIn;
    }

    static String GetUserID() {
        HostCalls.record("FacebookManager.GetUserID");
        return userId;
    }

    static void GetCurrentUserName(int number) {
        lastNumber = number;
        HostCalls.record("FacebookManager.GetCurrentUserName", number);
    }

    static void AskFriendsForLife(String objectId, String title, String message) {
        HostCalls.record("FacebookManager.AskFriendsForLife", objectId, title, message);
    }

    static void GetRequests() { HostCalls.record("FacebookManager.GetRequests"); }

    static void DeleteRequest(String requestId) {
        HostCalls.record("FacebookManager.DeleteRequest", requestId);
    }

    static void AcceptRequest(
        String senderId, String requestId, String objectId, String title, String message) {
        HostCalls.record("FacebookManager.AcceptRequest", senderId, requestId, objectId, title, message);
    }

    static void GetFriends(int number) {
        lastNumber = number;
        HostCalls.record("FacebookManager.GetFriends", number);
    }

    static void GetUserProfilePictureAsync(int number, String userId) {
        lastNumber = number;
        HostCalls.record("FacebookManager.GetUserProfilePictureAsync", number, userId);
    }

    static boolean hasWritePermission() {
        HostCalls.record("FacebookManager.hasWritePermission");
        return true;
    }

    public static native void executeBooleanCallback(int number, boolean value);

    public static native void executeStringCallback(int number, String value);

    public static native void executeGetRequestsCallback(
        String[] requestIds, String[] senderIds, String[] senderNames, String[] data);

    public static native void executeGetFriendsCallback(boolean ok, String[] ids, String[] names, int number);
}
