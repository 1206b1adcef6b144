// Copies a text: the asynchronous clipboard first, then the older selection copy, which this web
// view allows where it refuses the first.
export async function copyText(text, doc = globalThis.document, nav = globalThis.navigator) {
  try {
    await nav.clipboard.writeText(text);
    return;
  } catch (err) {
    const area = doc.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    doc.body.appendChild(area);
    area.select();
    let ok = false;
    try {
      ok = doc.execCommand('copy');
    } finally {
      area.remove();
    }
    if (!ok) throw err;
  }
}
