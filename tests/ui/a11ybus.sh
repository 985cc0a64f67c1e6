# The session bus and the accessibility bus of a scenario on a virtual display (sourced after
# xwindow_setup, whose clean-up ends them): what a desktop gives a screen reader and the programs it
# reads. The toolkit's bridge to the bus is switched on, as a running screen reader switches it on.
#   a11ybus_start   exports DBUS_SESSION_BUS_ADDRESS; the accessibility bus is up when it returns
a11ybus_start() {
    if ! command -v dbus-launch >/dev/null || [[ ! -x /usr/libexec/at-spi-bus-launcher ]]; then
        echo "SKIP: no session bus (dbus-x11) or accessibility bus (at-spi2-core) here" >&2
        exit 77
    fi
    eval "$(dbus-launch --sh-syntax)"
    pids+=("$DBUS_SESSION_BUS_PID")
    export DBUS_SESSION_BUS_ADDRESS
    # The accessibility bus starts on first use: started now, the program finds it as it starts.
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
}
