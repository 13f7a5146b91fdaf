"use strict";
// What the channel list and the guide in the browser draw alike, from the list's JSON: the
// search's folding, the groups as shown, the row at a height, a channel's logo. Every text goes in
// with textContent, never as markup.

// As the service's searchKey: İ/I/ı/i one letter, accents left out, lower case.
function fold(text) {
  return text.normalize("NFD").replace(/\p{Mn}/gu, "").replace(/[Iıİ]/g, "i").toLowerCase().replace(/\s+/g, " ").trim();
}

function clock(seconds) {
  return new Date(seconds * 1000).toLocaleTimeString("tr-TR", {hour: "2-digit", minute: "2-digit"});
}

// The groups of the list as shown, favourites first, each with the channels that match.
function grouped(list, matches) {
  const byId = new Map();
  for (const g of list.groups) for (const c of g.channels) if (!byId.has(c.id)) byId.set(c.id, c);
  const groups = [];
  const favourites = list.favourites.map(id => byId.get(id)).filter(c => c && matches(c));
  if (favourites.length) groups.push({name: "Favoriler", channels: favourites});
  for (const g of list.groups) {
    const shown = g.channels.filter(matches);
    if (shown.length) groups.push({name: g.name, icon: g.icon, channels: shown});
  }
  return groups;
}

// The last row whose top (offsets, in order) is at or above y.
function firstRowAt(offsets, y) {
  let low = 0, high = offsets.length - 1;
  while (low < high) { const mid = (low + high + 1) >> 1; if (offsets[mid] <= y) low = mid; else high = mid - 1; }
  return low;
}

// The channel's logo, or its initials on its colour, also when the logo does not load.
function logoOf(c) {
  const logo = document.createElement("span");
  logo.className = "logo";
  const initials = () => { logo.classList.remove("resim"); logo.style.background = c.colour; logo.textContent = c.initials; };
  if (c.logo) {
    const picture = document.createElement("img");
    picture.src = c.logo; picture.alt = "";
    picture.onerror = initials;
    logo.classList.add("resim"); logo.append(picture);
  } else {
    initials();
  }
  return logo;
}
