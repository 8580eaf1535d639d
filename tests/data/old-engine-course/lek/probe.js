// Shared by the old-engine test pages. Each probe settles on "ok" or on a short text of what
// it saw instead; window.report holds them all, as JSON, once every probe has settled.
// Written as the pages of that time wrote script: var and function only.
var results = {};
var waiting = {};
var allStarted = false;

function record(name, probe) {
    try {
        var seen = probe();
        results[name] = seen === true ? "ok" : "saw " + String(seen);
    } catch (e) {
        results[name] = "threw " + (e && e.message ? e.message : String(e));
    }
}

// A probe that holds at once: probe() returns true, or what it saw instead.
function check(name, probe) {
    record(name, probe);
}

// A probe that settles later, by settle(name, probe).
function wait(name) {
    waiting[name] = true;
}

function settle(name, probe) {
    if (!waiting[name])
        return;
    delete waiting[name];
    record(name, probe);
    publish();
}

function same(actual, expected) {
    return actual === expected ? true : actual;
}

function nothingWaits() {
    for (var name in waiting)
        return false;
    return true;
}

function publish() {
    if (allStarted && nothingWaits() && !window.report)
        window.report = JSON.stringify(results);
}

// Every probe has been started; the ones still waiting after a while say so.
function finish() {
    allStarted = true;
    publish();
    setTimeout(function () {
        for (var name in waiting)
            results[name] = "no answer";
        waiting = {};
        publish();
    }, 10000);
}
