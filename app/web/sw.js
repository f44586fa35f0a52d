// Keeps one build's files for play without a network. Every build has its own worker and cache: a
// new one installs beside the old and waits; the page hands over to it at its next start, before the
// game runs, so a round never mixes two builds. Once it is active the old caches are dropped.
"use strict";
const BUILD = "@BUILD@";
const CACHE = "varnique-" + BUILD;
const FILES = ["@FILES@"];

self.addEventListener("install", (event) => {
  // Revalidated against the server, so a visit's own downloads are not fetched twice.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("varnique-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
  if (event.data === "varnique: take the new build") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
