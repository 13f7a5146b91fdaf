/*
 * Turns each known channel into ffmpeg arguments that synthesize a ten-second loop from lavfi
 * sources. TV pictures are chains of filters over a colour or life source with a sine chord as
 * sound; radio plays a stepped melody over a drone. recipeArguments() picks picture and sound by
 * slug, and loopRecipe() pairs the arguments with a file stem and extension. The arguments end at
 * the format option, so the caller appends the output file.
 */
#include "builtin/loop_recipes.h"

#include "builtin/filter_graph.h"

namespace lumeq::service {

namespace {

// The loop length in seconds, shared by the colour source, the audio sources and the -t limit, so
// that picture and sound end together.
const QString loopSeconds = QStringLiteral("10");

// MPEG-TS options that put each audio frame in a packet of its own, right beside the video of its
// time. By default the muxer gathers about a quarter second of audio per packet, so a player that
// joins a stream waits that long for the sound it needs before it starts.
QStringList tightAudioInterleave() {
    return {QStringLiteral("-pes_payload_size"), QStringLiteral("0")};
}

// The programme tables only in front of key frames (the muxer always sends them there), so that
// the tables mark the places a viewer can start at.
QStringList tablesAtKeyFramesOnly() {
    // A PAT period of 3600 seconds keeps the muxer from sending tables on its own timer within a
    // ten-second loop.
    return {QStringLiteral("-pat_period"), QStringLiteral("3600")};
}
// drawtext takes a family name or a file; the bold face is reached only through its file
// (from the Debian package fonts-dejavu-core).
const FilterOption boldFont{QStringLiteral("fontfile"), QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")};
const FilterOption plainFont{QStringLiteral("font"), QStringLiteral("DejaVu Sans")};

QString background(const QString& colour) {
    // A solid 640x360 picture at 25 frames per second lasting the loop length; the news, sport and
    // kids pictures start from it.
    return filter(QStringLiteral("color"), {{QStringLiteral("c"), colour},
                                            {QStringLiteral("s"), QStringLiteral("640x360")},
                                            {QStringLiteral("r"), QStringLiteral("25")},
                                            {QStringLiteral("d"), loopSeconds}});
}

QString box(const QString& x, const QString& y, const QString& w, const QString& h, const QString& colour) {
    // t=fill paints the whole rectangle rather than its outline.
    return filter(QStringLiteral("drawbox"), {{QStringLiteral("x"), x},
                                              {QStringLiteral("y"), y},
                                              {QStringLiteral("w"), w},
                                              {QStringLiteral("h"), h},
                                              {QStringLiteral("color"), colour},
                                              {QStringLiteral("t"), QStringLiteral("fill")}});
}

QString text(const QString& words, const FilterOption& font, int size, const QString& colour, const QString& x,
             const QString& y) {
    // expansion=none draws the words literally, so characters such as % in a channel name are not
    // read as drawtext expansions.
    return filter(QStringLiteral("drawtext"), {font,
                                               {QStringLiteral("text"), words},
                                               {QStringLiteral("expansion"), QStringLiteral("none")},
                                               {QStringLiteral("fontsize"), QString::number(size)},
                                               {QStringLiteral("fontcolor"), colour},
                                               {QStringLiteral("x"), x},
                                               {QStringLiteral("y"), y}});
}

// The red "CANLI" (live) badge in the top right corner, with a dot blinking once a second.
QStringList liveBadge() {
    // The red box spans x 540 to 624 and y 16 to 44; the nine-pixel dot and the word are placed
    // inside it. The dot's enable expression shows it for the first half of each second.
    return {box(QStringLiteral("540"), QStringLiteral("16"), QStringLiteral("84"), QStringLiteral("28"),
                QStringLiteral("0xd62828")),
            filter(QStringLiteral("drawbox"), {{QStringLiteral("x"), QStringLiteral("549")},
                                               {QStringLiteral("y"), QStringLiteral("26")},
                                               {QStringLiteral("w"), QStringLiteral("9")},
                                               {QStringLiteral("h"), QStringLiteral("9")},
                                               {QStringLiteral("color"), QStringLiteral("white")},
                                               {QStringLiteral("t"), QStringLiteral("fill")},
                                               {QStringLiteral("enable"), QStringLiteral("lt(mod(t,1),0.5)")}}),
            text(QStringLiteral("CANLI"), boldFont, 16, QStringLiteral("white"), QStringLiteral("565"),
                 QStringLiteral("21"))};
}

// A news desk: navy picture, a red name bar and a ticker that crosses the screen once per loop.
QStringList newsPicture(const Channel& channel) {
    // Filters apply in list order, so later ones cover earlier ones. The faint 130-pixel badge
    // sits behind the name bar, and the yellow label box is drawn after the ticker, hiding it
    // under the label. The ticker's x, w-(w+tw)*t/10, is w at t 0 (just off the right edge) and
    // -tw at t 10 (just off the left), so it leaves as the loop restarts.
    return QStringList{background(QStringLiteral("0x0b2545")),
                       box(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("iw"), QStringLiteral("60"),
                           QStringLiteral("0x13315c")),
                       text(channel.badge, boldFont, 130, QStringLiteral("white@0.10"), QStringLiteral("(w-tw)/2"),
                            QStringLiteral("80")),
                       box(QStringLiteral("0"), QStringLiteral("232"), QStringLiteral("iw"), QStringLiteral("66"),
                           QStringLiteral("0xc8102e")),
                       text(channel.name, boldFont, 42, QStringLiteral("white"), QStringLiteral("24"),
                            QStringLiteral("244")),
                       box(QStringLiteral("0"), QStringLiteral("298"), QStringLiteral("iw"), QStringLiteral("40"),
                           QStringLiteral("0x06162c")),
                       text(QStringLiteral("Hava durumu: İstanbul 18°, Ankara 12°, İzmir 21° • Borsa güne yükselişle "
                                           "başladı • Şehirlerarası yollarda trafik akıcı"),
                            plainFont, 20, QStringLiteral("white"), QStringLiteral("w-(w+tw)*t/10"),
                            QStringLiteral("307")),
                       box(QStringLiteral("0"), QStringLiteral("298"), QStringLiteral("150"), QStringLiteral("40"),
                           QStringLiteral("0xffcc00")),
                       text(QStringLiteral("SON DAKİKA"), boldFont, 17, QStringLiteral("0x0b2545"),
                            QStringLiteral("14"), QStringLiteral("309"))}
           + liveBadge();
}

// A football pitch with a ball that runs a figure of eight once per five seconds.
QStringList sportPicture(const Channel& channel) {
    QStringList graph{background(QStringLiteral("0x2e7d32"))};
    // stripe takes 0, 160, 320 and 480, giving four lighter stripes 80 pixels wide with the base
    // green showing between them.
    for (int stripe = 0; stripe < 640; stripe += 160)
        graph << box(QString::number(stripe), QStringLiteral("0"), QStringLiteral("80"), QStringLiteral("ih"),
                     QStringLiteral("0x388e3c"));
    // t=3 draws a three-pixel outline rather than a fill for the touch lines. The 4-pixel box at x
    // 318 to 322 is the halfway line around 320. The ball's x has a five-second period and its y
    // half that, so it traces the figure of eight twice per loop and ends where it began.
    graph << filter(QStringLiteral("drawbox"), {{QStringLiteral("x"), QStringLiteral("30")},
                                               {QStringLiteral("y"), QStringLiteral("30")},
                                               {QStringLiteral("w"), QStringLiteral("580")},
                                               {QStringLiteral("h"), QStringLiteral("300")},
                                               {QStringLiteral("color"), QStringLiteral("white")},
                                               {QStringLiteral("t"), QStringLiteral("3")}})
          << box(QStringLiteral("318"), QStringLiteral("30"), QStringLiteral("4"), QStringLiteral("300"),
                 QStringLiteral("white"))
          << text(QStringLiteral("●"), plainFont, 30, QStringLiteral("white"),
                  QStringLiteral("310+240*sin(2*PI*t/5)"), QStringLiteral("150+90*sin(4*PI*t/5)"))
          << box(QStringLiteral("16"), QStringLiteral("14"), QStringLiteral("210"), QStringLiteral("32"),
                 QStringLiteral("black@0.6"))
          << text(QStringLiteral("LMQ 2 - 1 SPR"), boldFont, 20, QStringLiteral("white"), QStringLiteral("28"),
                  QStringLiteral("20"))
          << box(QStringLiteral("0"), QStringLiteral("286"), QStringLiteral("iw"), QStringLiteral("74"),
                 QStringLiteral("0x0d3b12@0.85"))
          << text(channel.name, boldFont, 42, QStringLiteral("white"), QStringLiteral("24"), QStringLiteral("300"));
    // The live badge goes last so that it lies over everything else in the picture.
    return graph + liveBadge();
}

// Bright yellow, three bobbing balloons and twinkling stars.
QStringList kidsPicture(const Channel& channel) {
    // Each balloon bobs 25 pixels over 2.5 seconds, offset by 0, 2 and 4 radians so they move out
    // of step. Four bobs and two sways of the stars fit the ten seconds exactly. The name uses
    // drawtext's own box with a 14-pixel border instead of a separate drawbox.
    return QStringList{background(QStringLiteral("0xffd23f")),
                       text(QStringLiteral("●"), plainFont, 150, QStringLiteral("0xef476f"), QStringLiteral("40"),
                            QStringLiteral("40+25*sin(2*PI*t/2.5)")),
                       text(QStringLiteral("●"), plainFont, 120, QStringLiteral("0x118ab2"), QStringLiteral("250"),
                            QStringLiteral("20+25*sin(2*PI*t/2.5+2)")),
                       text(QStringLiteral("●"), plainFont, 140, QStringLiteral("0x06d6a0"), QStringLiteral("430"),
                            QStringLiteral("50+25*sin(2*PI*t/2.5+4)")),
                       text(QStringLiteral("★   ★   ★   ★   ★"), plainFont, 28,
                            QStringLiteral("white"), QStringLiteral("(w-tw)/2+20*sin(2*PI*t/5)"),
                            QStringLiteral("200")),
                       filter(QStringLiteral("drawtext"), {boldFont,
                                                           {QStringLiteral("text"), channel.name},
                                                           {QStringLiteral("expansion"), QStringLiteral("none")},
                                                           {QStringLiteral("fontsize"), QStringLiteral("50")},
                                                           {QStringLiteral("fontcolor"), QStringLiteral("0x6a1b9a")},
                                                           {QStringLiteral("box"), QStringLiteral("1")},
                                                           {QStringLiteral("boxcolor"), QStringLiteral("white@0.85")},
                                                           {QStringLiteral("boxborderw"), QStringLiteral("14")},
                                                           {QStringLiteral("x"), QStringLiteral("(w-tw)/2")},
                                                           {QStringLiteral("y"), QStringLiteral("262")}})}
           + liveBadge();
}

// Cells of the game of life growing like moss, under the channel's name.
QStringList documentaryPicture(const Channel& channel) {
    // life runs on a 160x90 grid at 25 frames per second with a fixed seed. scale multiplies it by
    // four to 640x360 using neighbor, which keeps the cells as sharp squares. format then gives
    // yuv420p frames to the drawing filters and the encoder.
    return QStringList{filter(QStringLiteral("life"), {{QStringLiteral("s"), QStringLiteral("160x90")},
                                                       {QStringLiteral("r"), QStringLiteral("25")},
                                                       {QStringLiteral("ratio"), QStringLiteral("0.3")},
                                                       {QStringLiteral("seed"), QStringLiteral("7")},
                                                       {QStringLiteral("mold"), QStringLiteral("8")},
                                                       {QStringLiteral("life_color"), QStringLiteral("0x9be564")},
                                                       {QStringLiteral("death_color"), QStringLiteral("0x06302b")},
                                                       {QStringLiteral("mold_color"), QStringLiteral("0x0b7a75")}}),
                       filter(QStringLiteral("scale"), {{QStringLiteral("w"), QStringLiteral("640")},
                                                        {QStringLiteral("h"), QStringLiteral("360")},
                                                        {QStringLiteral("flags"), QStringLiteral("neighbor")}}),
                       filter(QStringLiteral("format"), {{QStringLiteral("pix_fmts"), QStringLiteral("yuv420p")}}),
                       box(QStringLiteral("0"), QStringLiteral("270"), QStringLiteral("iw"), QStringLiteral("90"),
                           QStringLiteral("black@0.6")),
                       text(channel.name, boldFont, 42, QStringLiteral("white"), QStringLiteral("24"),
                            QStringLiteral("280")),
                       text(QStringLiteral("Doğanın sırları • Canlı yayın"), plainFont, 19,
                            QStringLiteral("0xc8f0c0"), QStringLiteral("26"), QStringLiteral("330"))}
           + liveBadge();
}

// A quiet chord that swells every five seconds: frequencies in whole hertz loop without a seam.
QString chord(int low, int middle, int high) {
    // The three amplitudes sum to at most 0.12, and the swell factor 0.7+0.3*cos(2*PI*t/5) runs
    // between 0.4 and 1.0, so the sound never exceeds 0.12. Its five-second period fits twice into
    // the loop.
    return QStringLiteral("(0.05*sin(2*PI*%1*t)+0.04*sin(2*PI*%2*t)+0.03*sin(2*PI*%3*t))*(0.7+0.3*cos(2*PI*t/5))")
        .arg(low)
        .arg(middle)
        .arg(high);
}

// A plucked melody, one note per step, over a low drone; notes in hertz.
QString melody(const QList<double>& notes, double stepSeconds, double drone) {
    // The notes become nested ifs on register 0, built from the last note backwards. For notes a,
    // b, c the result is if(eq(ld(0),0),a,if(eq(ld(0),1),b,c)), so the last note needs no test of
    // its own.
    QString pick = QString::number(notes.constLast());
    for (qsizetype i = notes.size() - 2; i >= 0; --i)
        pick = QStringLiteral("if(eq(ld(0),%1),%2,%3)").arg(i).arg(notes[i]).arg(pick);
    // st(0,...) stores the step number, floor(t/step) modulo the note count, before the pick reads
    // it. exp(-9*mod(t,step)) restarts a decaying pluck at each step, and the drone adds a steady
    // quieter sine.
    return QStringLiteral("st(0,floor(mod(t/%1,%2)));0.28*sin(2*PI*(%3)*t)*exp(-9*mod(t,%1))"
                          "+0.08*sin(2*PI*%4*t)")
        .arg(stepSeconds)
        .arg(notes.size())
        .arg(pick)
        .arg(drone);
}

QStringList tvArguments(const Channel& channel, const QStringList& picture, const QString& sound) {
    // The picture chain is input 0 and the sound is input 1, mapped as 0:v and 1:a, and -t cuts
    // the output at the loop length. At 25 frames per second, -g 25 and -keyint_min 25 with
    // scene-cut detection off put key frames at 0, 1 and on to 9 seconds. The channel name is also
    // written as service_name metadata in the loop file.
    return QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), filterChain(picture),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            filter(QStringLiteral("aevalsrc"), {{QStringLiteral("exprs"), sound},
                                                {QStringLiteral("s"), QStringLiteral("48000")},
                                                {QStringLiteral("d"), loopSeconds}}),
            QStringLiteral("-t"), loopSeconds, QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"),
            QStringLiteral("1:a"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
            QStringLiteral("ultrafast"), QStringLiteral("-crf"), QStringLiteral("26"), QStringLiteral("-pix_fmt"),
            QStringLiteral("yuv420p"),
            // A key frame every second: a viewer can start at any second, and HLS cuts two-second segments.
            QStringLiteral("-g"), QStringLiteral("25"), QStringLiteral("-keyint_min"), QStringLiteral("25"),
            QStringLiteral("-sc_threshold"), QStringLiteral("0"), QStringLiteral("-c:a"), QStringLiteral("aac"),
            QStringLiteral("-b:a"), QStringLiteral("96k"), QStringLiteral("-ac"), QStringLiteral("2"),
            QStringLiteral("-metadata"), QStringLiteral("service_name=") + channel.name, QStringLiteral("-metadata"),
            QStringLiteral("service_provider=Lumeq")}
           + tightAudioInterleave() + tablesAtKeyFramesOnly() + QStringList{QStringLiteral("-f"), QStringLiteral("mpegts")};
}

QStringList radioArguments(const QString& sound) {
    // aevalsrc makes one channel from its single expression, and -ac 2 turns it into stereo MP3.
    // The radio sound is sampled at 44100 Hz, against 48000 Hz for TV.
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            filter(QStringLiteral("aevalsrc"), {{QStringLiteral("exprs"), sound},
                                                {QStringLiteral("s"), QStringLiteral("44100")},
                                                {QStringLiteral("d"), loopSeconds}}),
            QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
            // MP3's highest rate: a new listener's first seconds of sound, sent at once, are
            // the more bytes the sooner the player has enough to start.
            QStringLiteral("-b:a"), QStringLiteral("320k"),
            // No tags or Xing frame: the loop is sent on as a bare live stream.
            QStringLiteral("-id3v2_version"), QStringLiteral("0"), QStringLiteral("-write_xing"), QStringLiteral("0"),
            QStringLiteral("-f"), QStringLiteral("mp3")};
}

QStringList recipeArguments(const Channel& channel) {
    // Picture and chord are fixed per slug, so a recipe's hash, and with it the cached file name,
    // changes only when these arguments change.
    if (channel.slug == QLatin1String("lumeq-haber")) return tvArguments(channel, newsPicture(channel), chord(220, 277, 330));
    if (channel.slug == QLatin1String("lumeq-spor")) return tvArguments(channel, sportPicture(channel), chord(196, 247, 294));
    if (channel.slug == QLatin1String("cocuk-kanali"))
        return tvArguments(channel, kidsPicture(channel), chord(262, 330, 392));
    if (channel.slug == QLatin1String("lumeq-belgesel"))
        return tvArguments(channel, documentaryPicture(channel), chord(147, 220, 294));
    // Eight quarter-second notes make a two-second phrase and ten half-second notes a five-second
    // one, so both melodies repeat a whole number of times in the ten-second loop.
    if (channel.slug == QLatin1String("radyo-lumeq"))
        return radioArguments(melody({523.25, 659.25, 783.99, 987.77, 880.0, 783.99, 659.25, 587.33}, 0.25, 130.81));
    if (channel.slug == QLatin1String("turku-fm"))
        return radioArguments(
            melody({293.66, 311.13, 369.99, 392.0, 440.0, 392.0, 369.99, 311.13, 293.66, 293.66}, 0.5, 146.83));
    // A slug other than these six must not reach this call; Q_UNREACHABLE marks this point as
    // never reached.
    Q_UNREACHABLE();
}

}  // namespace

LoopRecipe loopRecipe(const Channel& channel) {
    // The slug becomes the cache file stem, and isTv() picks .ts or .mp3 to match the mpegts or
    // mp3 format the arguments end with.
    return {channel.slug, isTv(channel) ? QStringLiteral(".ts") : QStringLiteral(".mp3"), recipeArguments(channel)};
}

}  // namespace lumeq::service
