// The slide show of a presentation saved as a web page: the frameset keeps the number of the
// slide shown, each slide tells it when it is shown, the outline marks it and the bar below
// turns the slides.
var gSldCnt = 3;

function IsFramesMode() {
	return parent != self && parent.PPTSld != null;
}

function MainDoc() {
	return IsFramesMode() ? parent : window;
}

function SldUrl(idx) {
	return "slide000" + idx + ".htm";
}

function GoToSld(idx) {
	if (idx >= 1 && idx <= gSldCnt)
		MainDoc().PPTSld.location.href = SldUrl(idx);
}

function GoToNextSld() {
	GoToSld(MainDoc().gSldIdx + 1);
}

function GoToPrevSld() {
	GoToSld(MainDoc().gSldIdx - 1);
}

// The slide show: the slides alone, over everything, from the slide shown; a click turns to the
// next slide.
function FullScreen() {
	window.open("fullscreen.htm#" + MainDoc().gSldIdx, null, "fullscreen=yes");
}

function SetSldIdx(idx) {
	var main = MainDoc();
	main.gSldIdx = idx;
	if (main.PPTOtl && main.PPTOtl.HiliteSld)
		main.PPTOtl.HiliteSld(idx);
	if (main.PPTNav && main.PPTNav.UpdNav)
		main.PPTNav.UpdNav();
}
