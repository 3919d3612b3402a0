#!/usr/bin/env python3
"""Writes content/scenes/Game.json: what the real game needs beside its places, the map, the train
and the title: the camera with the travel's fade, input, the shared effects, the view's focus, the
travel with its two dark tunnels, the destination manager and the six figures (from
content/templates/, each in a home of its own that teleports it), which the intro seats."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FIGURES = ["Bird1", "Bird2", "Bird3", "Wolf", "Cat", "Pig"]  # the registry's order, as the train's eyes
PLACES = ["Intro", "Forest", "Beach", "Candy", "Mural", "Market", "Home"]


def figure(name):
    """The figure's template, its own paths taken from inside the crew's home."""
    with open(os.path.join(ROOT, "content", "templates", name + ".json")) as f:
        data = json.load(f)["objects"][0]
    home = "Crew/" + name + "Home/"

    def rewrite(value, key=None):
        if isinstance(value, dict):
            return {k: rewrite(v, k) for k, v in value.items()}
        if isinstance(value, list):
            return [rewrite(v, key) for v in value]
        if isinstance(value, str) and key not in ("name", "prefix") and (value == name or value.startswith(name + "/")):
            return home + value
        return value

    return rewrite(data)


def home(name):
    return {
        "name": name + "Home",
        "components": [
            {"type": "CharacterContainer"},
            {"type": "Teleport", "fields": {"target": "Crew/" + name + "Home/" + name, "hiddenDuration": 0.3}},
        ],
        "children": [figure(name)],
    }


def tunnel(name, y):
    base = "Travel/Tunnels/" + name
    return {
        "name": name,
        "active": False,
        "children": [
            {"name": "Rail", "layer": 16, "components": [{"type": "EdgeCollider", "fields": {"points": [[80, y], [140, y]], "isTrigger": True}}]},
            {"name": "Start", "transform": {"position": [104, y + 0.35, 0]}},
            {"name": "End", "transform": {"position": [130, y, 0]}},
        ],
    }, {"root": base, "track": base + "/Rail", "startNode": base + "/Start", "endNode": base + "/End", "speed": 12, "darkness": True}


def scene():
    enter, enterFields = tunnel("Enter", -60)
    leave, leaveFields = tunnel("Leave", -90)
    return {"objects": [
        {
            "name": "Main Camera",
            "transform": {"position": [0, 7.68, -10]},
            "components": [
                {"type": "Camera", "fields": {"orthographicSize": 7.68}},
                {"type": "CameraRig", "fields": {"xDamping": 0.25, "yDamping": 0.25}},
            ],
            "children": [{
                "name": "Fade",
                "transform": {"position": [0, 0, 10], "scale": [20.0, 20.0]},
                "components": [{"type": "SpriteRenderer", "fields": {
                    "sprite": "floor", "color": [0, 0, 0, 0], "sortingLayerName": "Front", "sortingOrder": 1000}}],
            }],
        },
        {"name": "InputManager", "components": [{"type": "InputManager", "fields": {"inputMask": ["Default", "Ground"]}}]},
        {
            "name": "Audio",
            "components": [{"type": "AudioPlayer", "fields": {
                "clips": ["GenericGrab", "GenericDrop", "CharacterGrab", "CharacterDrop", "CharacterPickupItem", "Teleport"],
                "source": {"path": "Audio/Template", "component": "AudioSource"}}}],
            "children": [{"name": "Template", "components": [{"type": "AudioSource"}]}],
        },
        {
            "name": "CameraFocus",
            "components": [{"type": "CameraFocusSystem", "fields": {
                "virtualCamera": {"path": "Main Camera", "component": "CameraRig"}, "handle": "CameraFocus/Handle", "speed": 6}}],
            "children": [{"name": "Handle"}],
        },
        {
            "name": "Travel",
            "components": [
                {"type": "TravelManager", "fields": {
                    "tunnels": [{"destination": p, "tunnels": {"path": "Travel/Tunnels", "component": "TravelInTunnel"}} for p in PLACES],
                    "fromDestination": "Travel", "toDestination": "Travel", "fadeEffect": "Main Camera/Fade",
                    "fadeOutSpeed": 1.5, "fadeInSpeed": 1.5}},
                {"type": "TravelToDestination", "fields": {"startSpeed": 6, "slowDownDistance": 6, "slowDownCurve": [[0, 1], [1, 0.1]]}},
                {"type": "TravelFromDestination", "fields": {"startupCurve": [[0, 0.2], [1, 1]]}},
            ],
            "children": [{
                "name": "Tunnels",
                "components": [{"type": "TravelInTunnel", "fields": {"tunnelEnter": enterFields, "tunnelLeave": leaveFields}}],
                "children": [enter, leave],
            }],
        },
        {"name": "Destinations", "components": [{"type": "DestinationManager", "fields": {"leaveDelay": 1, "leaveStartDelay": 1}}]},
        {
            "name": "Crew",
            "components": [{"type": "TrainFiller", "fields": {
                "characters": [{"path": "Crew/" + n + "Home/" + n, "component": "Character"} for n in FIGURES]}}],
            "children": [home(n) for n in FIGURES],
        },
    ]}


if __name__ == "__main__":
    out = os.path.join(ROOT, "content", "scenes", "Game.json")
    with open(out, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(out, ROOT), file=sys.stderr)
