#!/usr/bin/env python3
"""Frame times of an application in headless chromium, in real time.

    scripts/bench-web.py BUILD_WEB APP FRAMES

Serves BUILD_WEB (scripts/web.sh's build) on a free port, opens
index.html?app=APP&frames=FRAMES&fixed-step=16&seed=1&mute&frame-report=...
in headless chromium on SwiftShader and waits for the page to post its frame
statistics: the desktop's MARTEN_FRAME_REPORT line, measured by the program
in the browser (from the end of one buffer swap to the end of the next).
Prints that line ("frames N measured N median_ms ...") and exits 0; exits 1
when the run fails or gives none in time. Not in virtual time, unlike the
tests: a frame here costs what it costs.
"""
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading

TIMEOUT_SECONDS = 300


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    root, app, frames = sys.argv[1], sys.argv[2], sys.argv[3]
    posted = {}
    done = threading.Event()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            posted["body"] = self.rfile.read(min(length, 1 << 16)).decode("utf-8", "replace")
            self.send_response(204)
            self.end_headers()
            done.set()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = (f"http://127.0.0.1:{server.server_address[1]}/index.html?app={app}&frames={frames}"
           "&fixed-step=16&seed=1&mute&frame-report=frame-report")
    # Without the display: headless chromium needs none, and leaves the X
    # server the other frame programs share alone.
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    profile = tempfile.mkdtemp(prefix="marten-bench-web-")
    browser = subprocess.Popen(
        ["chromium", "--headless=new", "--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
         f"--user-data-dir={profile}", url],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    try:
        finished = done.wait(TIMEOUT_SECONDS)
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
            browser.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    body = posted.get("body", "")
    line = next((l for l in body.splitlines() if l.startswith("frames ")), "")
    if not finished or not body.startswith("exit 0") or not line:
        print(f"bench-web: {app} gave no frame statistics: {body.strip() or 'no report in time'}", file=sys.stderr)
        return 1
    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
