#!/usr/bin/env python3
"""Listens on the accessibility bus for the object events a screen reader follows, as one
would: each event's source is asked for its name and role. Runs until it is stopped; prints how
many events it saw when it ends."""
import signal
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = [
    "object:children-changed",
    "object:state-changed",
    "object:property-change",
    "object:text-changed",
    "object:selection-changed",
    "object:active-descendant-changed",
    "focus:",
]

seen = 0


def on_event(event):
    global seen
    seen += 1
    try:
        source = event.source
        if source is not None:
            source.get_name()
            source.get_role()
    except GLib.Error:
        pass  # the object is gone already: a reader passes over it too


def stop(*_):
    Atspi.event_quit()
    return GLib.SOURCE_REMOVE


def main():
    listener = Atspi.EventListener.new(on_event)
    for name in EVENTS:
        listener.register(name)
    for number in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, number, stop)
    # Tells the starter that the listener is registered.
    print("listening", flush=True)
    Atspi.event_main()
    print(f"{seen} accessibility events seen", file=sys.stderr, flush=True)


if __name__ == "__main__":
    main()
