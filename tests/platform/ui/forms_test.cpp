// Forms: modal loops driven by scripted answers, message boxes, exceptions shown to the user,
// show/close events, reflected notifications, TTimer, the clipboard, application forms.
#include "test_controls.h"

#include "platform/graphics/canvas.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/timer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace gw::test {
namespace {

using Events = std::vector<std::string>;

// Exercises forms and their helpers (dialogs, message boxes, timers, clipboard) through one
// harness, h, that plays the user. ShowModal and MessageDlg return only when their nested loop
// ends, so a test queues its answers first, with AnswerModal for a form or AnswerMessage for a
// box's text, and then starts the loop. The queued lambda runs inside that loop, while the test
// body waits. Controls and handlers write to the shared h.Log, whose order several tests compare
// exactly. Each test begins with main shown, a focused and the log empty.
class Forms : public ::testing::Test {
protected:
    // Showing and focusing already produce log entries. The messages are processed first and the
    // log is cleared last, so that a test's own comparison starts from nothing.
    void SetUp() override
    {
        main = MakeForm(Application);
        main->SetCaption(u"Main");
        a = new TLogControl(main, main, h.Log, "a", Rect(10, 10, 90, 34));
        b = new TLogControl(main, main, h.Log, "b", Rect(10, 40, 90, 64));
        main->Show();
        a->SetFocus();
        h.ProcessMessages();
        h.Log.Clear();
    }
    // A dialog with an edit and OK/Cancel buttons, made when shown.
    TForm* MakeDialog()
    {
        auto* d = MakeForm(Application, Rect(200, 200, 400, 320));
        d->SetCaption(u"Dialog");
        // Made before the buttons, which makes it the first tab stop: it has the focus when the
        // dialog opens, and typed text lands here.
        edit = new TLogControl(d, d, h.Log, "edit", Rect(10, 10, 150, 34));
        auto* ok = new TTestButton(d, d, h.Log, "ok", Rect(10, 80, 85, 105));
        // Return presses this button even while the edit has the focus. Escape does the same for
        // the one marked Cancel below.
        ok->Default = true;
        ok->ModalResult = mrOk;
        auto* cancel = new TTestButton(d, d, h.Log, "cancel", Rect(100, 80, 175, 105));
        cancel->Cancel = true;
        cancel->ModalResult = mrCancel;
        return d;
    }

    THarness h;
    TForm* main = nullptr;
    // edit is overwritten by each MakeDialog call, so it refers to the newest dialog's control and
    // must not be used once that dialog is deleted.
    TLogControl *a = nullptr, *b = nullptr, *edit = nullptr;
};

TEST_F(Forms, AModalFormDrivenByAResponderReturnsItsResult)
{
    TForm* dialog = MakeDialog();
    // Starts as the opposite of what is expected, so that a responder that never ran would fail
    // the check below instead of passing unnoticed.
    bool mainEnabledInside = true;
    h.AnswerModal(u"Dialog", [&](TCustomForm& f) {
        mainEnabledInside = IsWindowEnabled(main->Handle());
        EXPECT_EQ(GetActiveWindow(), f.Handle());
        EXPECT_EQ(GetFocus(), edit->Handle()) << "the first tab stop takes the focus";
        h.Type(u"ok");
        h.Press(VK_RETURN);  // the default button
    });
    TModalResult result = mrNone;
    // The modal loop starts inside the click handler, so h.Click does not return until the
    // responder has closed the dialog. Everything after it sees the state once the loop is over.
    b->OnClick = [&](TObject*) { result = dialog->ShowModal(); };
    h.Click(b);
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(mainEnabledInside) << "other windows are disabled during the loop";
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(GetActiveWindow(), main->Handle());
    EXPECT_EQ(GetFocus(), b->Handle()) << "the focused control comes back";
    Events e = h.Log.Take();
    // Only these two entries matter here. The rest of the log, with its focus and key messages, is
    // deliberately not compared.
    EXPECT_TRUE(std::count(e.begin(), e.end(), "ok click"));
    EXPECT_EQ(std::count(e.begin(), e.end(), "b CM_ENTER"), 1)
        << "entered once, by the click, not again after the loop";
    EXPECT_EQ(h.PendingAnswers(), 0u);
}

TEST_F(Forms, CloseQueryAndOnCloseCanKeepAModalFormOpen)
{
    TForm* dialog = MakeDialog();
    int queries = 0;
    // The first query makes queries 1, and 1 > 1 refuses the close. The second makes it 2 and
    // allows it.
    dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++queries > 1; };
    // The loop looks at the result after each answer: the first Escape is refused.
    h.AnswerModal(u"Dialog", [&](TCustomForm&) { h.Press(VK_ESCAPE); });
    // A second answer under the same caption serves the next pass of the same loop. It is reached
    // only because the refused Escape left the dialog open.
    h.AnswerModal(u"Dialog", [&](TCustomForm&) {
        EXPECT_TRUE(dialog->Visible());
        h.Press(VK_ESCAPE);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(queries, 2);
}

TEST_F(Forms, AModalLoopWithoutAnAnswerFailsInsteadOfHanging)
{
    TForm* dialog = MakeDialog();
    // Nothing was queued, so the loop has no way to end and throws. The checks after it prove that
    // the exception path also hides the dialog and enables the other windows.
    EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(IsWindowEnabled(main->Handle())) << "the windows come back even then";
    // main has been visible since SetUp, so this call is refused because of its state, whatever
    // answers are queued.
    EXPECT_THROW(main->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
}

TEST_F(Forms, AModalLoopCancelsTheCaptureFirst)
{
    // Watched chooses which messages the control logs. Narrowing it to these two lets the whole
    // log be compared below.
    a->Watched = {WM_CANCELMODE, WM_CAPTURECHANGED};
    h.MouseDown(a, {5, 5});
    TForm* dialog = MakeDialog();
    // The dialog's edit takes the focus when shown; unless it is silenced, its entries would mix
    // with those of a.
    edit->Watched.clear();
    h.AnswerModal(u"Dialog", [&](TCustomForm& f) {
        EXPECT_EQ(GetCapture(), HWND(0));
        // Setting ModalResult directly ends the loop without any button, here with a value that
        // neither button of the dialog gives.
        f.ModalResult = mrAbort;
    });
    EXPECT_EQ(dialog->ShowModal(), mrAbort);
    // The order matters: WM_CANCELMODE reaches the control first, and giving up the capture in
    // answer to it brings WM_CAPTURECHANGED.
    EXPECT_EQ(h.Log.Take(), (Events{"a WM_CANCELMODE", "a WM_CAPTURECHANGED"}));
}

TEST_F(Forms, APopUpOwnedByTheModalFormStaysEnabled)
{
    TForm* dialog = MakeDialog();
    TForm* other = MakeForm(Application, Rect(600, 100, 700, 200));
    other->Show();
    HWND popup = 0;
    // The popup is created while the loop runs, after the other windows were disabled. With
    // WS_POPUP, Parent names the owner, not a parent that would contain the window.
    h.AnswerModal(u"Dialog", [&](TCustomForm& f) {
        EXPECT_FALSE(IsWindowEnabled(other->Handle()));
        TCreateWindowParams p;
        p.Style = WS_POPUP | WS_VISIBLE;
        p.Parent = f.Handle();
        popup = CreateWindow(p);
        f.ModalResult = mrOk;
    });
    dialog->ShowModal();
    EXPECT_TRUE(IsWindowEnabled(other->Handle()));
    // Passes if the popup has gone or is enabled; only a popup that is still there but disabled
    // fails.
    EXPECT_FALSE(IsWindow(popup) && !IsWindowEnabled(popup));
}

// However a modal form goes while its loop runs, the loop ends cancelled without touching it
// again, and the other windows come back.
TEST_F(Forms, AModalFormFreedWhileItsLoopRunsEndsItCancelled)
{
    struct Case {
        const char* What;
        std::function<void(TForm* Dialog)> Prepare;
    };
    // Declared outside the cases because both the lambda that makes the form and the loop's
    // clean-up use it. It stays null in the cases that open no second form.
    TForm* inner = nullptr;
    const Case cases[] = {
        {"released by a handler", [&](TForm*) { h.AnswerModal(u"Dialog", [](TCustomForm& f) { f.Release(); }); }},
        {"freed by a handler", [&](TForm*) { h.AnswerModal(u"Dialog", [](TCustomForm& f) { delete &f; }); }},
        {"freed by its OnClose",
         [&](TForm* d) {
             // The result is already mrOk when OnClose deletes the form, yet ShowModal must return
             // mrCancel, since there is no form left to read a result from.
             d->OnClose = [](TObject* Sender, TCloseAction&) { delete Sender; };
             h.AnswerModal(u"Dialog", [](TCustomForm& f) { f.ModalResult = mrOk; });
         }},
        {"freed by its OnCloseQuery",
         [&](TForm* d) {
             d->OnCloseQuery = [](TObject* Sender, bool&) { delete Sender; };
             h.AnswerModal(u"Dialog", [](TCustomForm& f) { f.ModalResult = mrOk; });
         }},
        {"freed while a modal form it opened runs on",
         [&](TForm* d) {
             inner = MakeForm(Application, Rect(250, 250, 350, 300));
             inner->SetCaption(u"Inner");
             // This responder runs a second modal loop inside the first. The inner form's answer
             // deletes the outer dialog, the inner loop still returns mrOk, and only then does the
             // outer ShowModal find its form gone and return mrCancel.
             h.AnswerModal(u"Dialog", [&](TCustomForm&) { EXPECT_EQ(inner->ShowModal(), mrOk); });
             // d is captured by value because it is a parameter of Prepare, which has long
             // returned when this answer runs. A reference to it would dangle.
             h.AnswerModal(u"Inner", [d](TCustomForm& f) {
                 delete d;
                 f.ModalResult = mrOk;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Counted before MakeDialog, so an equal count at the end means that the dialog no longer
        // exists.
        const Integer forms = Screen->FormCount();
        TForm* dialog = MakeDialog();
        c.Prepare(dialog);
        EXPECT_EQ(dialog->ShowModal(), mrCancel);
        // Release frees a form later, through the message queue, so the queue has to run before
        // the forms are counted.
        h.ProcessMessages();
        // Deletes the inner form if the case made one and sets the pointer back to null, so the
        // next round cannot delete it twice. Deleting null does nothing.
        delete std::exchange(inner, nullptr);
        EXPECT_EQ(Screen->FormCount(), forms) << "the dialog is gone";
        EXPECT_EQ(Application->ModalForm(), nullptr);
        EXPECT_TRUE(IsWindowEnabled(main->Handle()));
        EXPECT_EQ(GetActiveWindow(), main->Handle());
        EXPECT_EQ(h.PendingAnswers(), 0u);
    }
}

// A modal form hidden by a handler could be answered no more, with every other window disabled:
// its loop ends cancelled, unless a result was set with it or it is shown again at once.
TEST_F(Forms, AModalFormHiddenWithoutAResultEndsItsLoopCancelled)
{
    struct Case {
        const char* What;
        // mrNone means that the form is hidden with no answer given.
        TModalResult Result;  // set by the handler that hides the form
        bool Refused;  // by OnCloseQuery
        bool ShownAgain;
        TModalResult Expected;
    };
    const Case cases[] = {
        {"hidden", mrNone, false, false, mrCancel},
        {"hidden with its result", mrOk, false, false, mrOk},
        {"hidden with a result OnCloseQuery refuses", mrOk, true, false, mrCancel},
        {"hidden and shown again", mrRetry, false, true, mrRetry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TForm* dialog = MakeDialog();
        if (c.Refused) dialog->OnCloseQuery = [](TObject*, bool& CanClose) { CanClose = false; };
        h.AnswerModal(u"Dialog", [&c](TCustomForm& f) {
            // The result is set before Hide, so that when the form is hidden the loop can tell an
            // answered form from an abandoned one. With mrOk and a refusing OnCloseQuery, the
            // answer does not count and the result is mrCancel.
            f.ModalResult = c.Result;
            f.Hide();
            // Being visible again, the form keeps its loop, which then ends by the mrRetry set
            // above and not by the cancel for hidden forms.
            if (c.ShownAgain) f.Show();
        });
        EXPECT_EQ(dialog->ShowModal(), c.Expected);
        EXPECT_FALSE(dialog->Visible());
        EXPECT_TRUE(IsWindowEnabled(main->Handle()));
        EXPECT_EQ(GetActiveWindow(), main->Handle());
        EXPECT_EQ(h.PendingAnswers(), 0u);
        delete dialog;
    }
}

TEST_F(Forms, AModalFormWhoseWindowGoesWithItsOwnersEndsItsLoopCancelled)
{
    TForm* owner = MakeForm(Application, Rect(600, 100, 800, 300));
    owner->Show();
    main->Show();  // active again, for the dialog to give the activation back to
    TForm* dialog = MakeDialog();
    // The dialog belongs to Application but its window now belongs to owner's window. Deleting
    // owner therefore takes the window away under the running loop, without a direct delete of the
    // dialog.
    dialog->SetParentWindow(owner->Handle());
    h.AnswerModal(u"Dialog", [&](TCustomForm&) { delete owner; });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_EQ(GetActiveWindow(), main->Handle());
}

TEST_F(Forms, AModalFormItsOnCloseFreesGoesOnceItsResultIsRead)
{
    TForm* dialog = MakeDialog();
    // Counted after MakeDialog, so the dialog is included: the count stays the same while the free
    // is pending and drops to forms - 1 when it happens.
    const Integer forms = Screen->FormCount();
    dialog->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
    h.AnswerModal(u"Dialog", [](TCustomForm& f) { f.ModalResult = mrOk; });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // caFree does not delete at once. The form stays valid until messages are processed, which
    // lets a caller read its result and its controls after ShowModal returns.
    EXPECT_EQ(dialog->ModalResult, mrOk) << "still there for the caller to read";
    EXPECT_EQ(Screen->FormCount(), forms);
    h.ProcessMessages();
    EXPECT_EQ(Screen->FormCount(), forms - 1) << "caFree freed it";

    dialog = MakeDialog();
    dialog->OnClose = [](TObject*, TCloseAction& A) { A = caFree; };
    h.AnswerModal(u"Dialog", [](TCustomForm& f) { f.ModalResult = mrOk; });
    dialog->ShowModal();
    // The free asked for by caFree is still pending here. Processing messages afterwards must not
    // delete the form a second time, and the count again ends at forms - 1.
    delete dialog;  // a caller that frees it itself meanwhile
    h.ProcessMessages();
    EXPECT_EQ(Screen->FormCount(), forms - 1);
}

TEST_F(Forms, AMessageBoxIsAnsweredByItsText)
{
    // The answer is matched by part of the text: "Save the changes" is enough for the longer
    // question that names the file.
    h.AnswerMessage(u"Save the changes", mrNo);
    EXPECT_EQ(MessageDlg(u"Save the changes to \"x.cfg\"?", mtConfirmation, mbYesNoCancel), mrNo);
    EXPECT_EQ(h.MessagesShown(), (std::vector<String>{u"Save the changes to \"x.cfg\"?"}));
    EXPECT_EQ(GetActiveWindow(), main->Handle());
    EXPECT_EQ(GetFocus(), a->Handle());

    // The text matches, but a box with Yes and No has no button that gives mrOk, so the call
    // throws instead of inventing an answer.
    h.AnswerMessage(u"Delete", mrOk);
    EXPECT_THROW(MessageDlg(u"Delete?", mtWarning, mbYesNo), EInvalidOperation) << "no such button";
    EXPECT_THROW(MessageDlg(u"Unexpected", mtError, mbOK), EInvalidOperation) << "no answer for this text";
}

TEST_F(Forms, MessageBoxKeysAndButtons)
{
    struct Case {
        TMsgDlgButtons Buttons;
        Word Key;
        TModalResult Expected;
    };
    // Escape gives Cancel where there is one, No in a Yes/No box, and OK when that is the only
    // button. The letter N picks No by its shortcut.
    const Case cases[] = {
        {mbYesNoCancel, VK_ESCAPE, mrCancel}, {mbYesNo, VK_ESCAPE, mrNo},    {mbOK, VK_ESCAPE, mrOk},
        {mbYesNoCancel, VK_RETURN, mrYes},    {mbOKCancel, VK_RETURN, mrOk}, {mbYesNo, 'N', mrNo},
    };
    for (const Case& c : cases) {
        // Answers under u"TMessageForm" take a message box whatever its text, and the lambda can
        // send real keys instead of naming a button.
        h.AnswerModal(u"TMessageForm", [&](TCustomForm&) { h.Press(c.Key); });
        EXPECT_EQ(MessageDlg(u"Question", mtConfirmation, c.Buttons), c.Expected) << c.Key;
    }
    // The box is built but never shown, so its buttons can be inspected without a loop. The caller
    // owns it and deletes it.
    TMessageForm* box = CreateMessageDialog(u"Text", mtError, mbYesNoCancel, mbNo);
    EXPECT_EQ(box->ButtonResults(), (std::vector<TModalResult>{mrYes, mrNo, mrCancel}));
    EXPECT_EQ(box->Caption(), u"Error");
    delete box;
    h.AnswerMessage(u"Really", mrYes);
    // This call takes the MB_ flags and returns an ID constant, but the scripted answer is still
    // given as a modal result: mrYes comes out as IDYES.
    EXPECT_EQ(Application->MessageBox(u"Really quit?", u"Gateway", MB_YESNO | MB_ICONQUESTION), IDYES);
}

// Enter answers with the default button: the first the style names, or the second or third that
// MB_DEFBUTTON2 or MB_DEFBUTTON3 asks for (in the style's order, Retry before Cancel); a default
// past the style's buttons is the first.
TEST_F(Forms, MessageBoxEnterAnswersWithTheDefaultButtonTheFlagsChoose)
{
    struct Case {
        Cardinal Flags;
        Integer Expected;
    };
    const Case cases[] = {
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},
        {MB_OK | MB_DEFBUTTON2 | MB_ICONWARNING, IDOK},
    };
    // The responder presses only Return, so the value returned shows which button was the default.
    // For example, MB_DEFBUTTON2 with Abort, Retry and Ignore gives IDRETRY.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        h.AnswerModal(u"TMessageForm", [&](TCustomForm&) { h.Press(VK_RETURN); });
        EXPECT_EQ(Application->MessageBox(u"Overwrite the file?", u"Gateway", c.Flags), c.Expected);
    }
}

// Each kind of message shows its sign on its disc: a question and a notice were both a plain blue
// disc, the user could not tell one from the other.
TEST_F(Forms, EachKindOfMessageShowsItsOwnSign)
{
    const struct {
        TMsgDlgType Type;
        TColor Disc, Sign;
    } kinds[] = {{mtWarning, clYellow, clBlack},
                 {mtError, clRed, clWhite},
                 {mtInformation, clBlue, clWhite},
                 {mtConfirmation, clBlue, clWhite}};
    std::vector<std::vector<TColor>> icons;
    for (const auto& k : kinds) {
        SCOPED_TRACE(int(k.Type));
        std::unique_ptr<TMessageForm> box(CreateMessageDialog(u"Text", k.Type, mbOK, mbOK));
        // The box is painted into memory, never on a window. The surface is declared before the
        // canvas that draws on it, so it is destroyed after it.
        std::shared_ptr<cairo_surface_t> s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, box->Width(), box->Height()),
                                           cairo_surface_destroy);
        TCanvas canvas(s.get());
        box->PaintTo(canvas, 0, 0);
        // Cairo may hold back drawing, so it has to be flushed before the pixels are read
        // directly.
        cairo_surface_flush(s.get());
        std::vector<TColor> icon;
        Integer disc = 0, sign = 0;
        // The disc's inner square, where the sign stands.
        for (Integer y = 18; y < 38; ++y)
            for (Integer x = 18; x < 38; ++x) {
                // Rows can be padded, so the row is found in bytes with the stride, and only then
                // is x counted in 32-bit pixels.
                const auto* row = cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
                const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
                // An RGB24 pixel is a native 32-bit value with red in bits 16 to 23, green in 8 to
                // 15 and blue in 0 to 7; 0x00FF0000 becomes RGB(255, 0, 0).
                const TColor c = RGB(Byte(v >> 16), Byte(v >> 8), Byte(v));
                icon.push_back(c);
                disc += c == k.Disc;
                sign += c == k.Sign;
            }
        // The square holds 20 x 20 = 400 pixels. Smoothed edges match neither colour exactly, so
        // the limits ask for enough of each and not for exact counts.
        EXPECT_GT(disc, 100);
        EXPECT_GT(sign, 10);
        icons.push_back(icon);
    }
    // These two kinds share both colours, so the counts above cannot tell them apart. Comparing
    // all the pixels shows that the signs have different shapes.
    EXPECT_NE(icons[2], icons[3]) << "information and question look alike";
}

// A box opened by a key's press waits for its answer: the release of that key, which none of its
// buttons saw pressed, chooses nothing (it chose the default, Yes to a question of replacing a
// file). Space pressed on a button of the box still chooses that button.
TEST_F(Forms, AKeyReleasedAfterAMessageBoxOpenedChoosesNothing)
{
    TModalResult answer = mrNone;
    // The box opens in the middle of a key press, while Space is still down for a.
    a->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
        if (Key == VK_SPACE) answer = MessageDlg(u"Replace the file?", mtConfirmation, mbYesNoCancel);
    };
    // mrNo differs from the default, Yes. If the release of Space chose a button, answer would be
    // mrYes and this queued answer would be left pending.
    h.AnswerMessage(u"Replace", mrNo);
    h.Press(VK_SPACE);
    EXPECT_EQ(answer, mrNo);
    EXPECT_EQ(h.PendingAnswers(), 0u);
    a->OnKeyDown = nullptr;
    const TModalResult expected[] = {mrYes, mrNo};
    for (const TModalResult button : expected) {
        h.AnswerModal(u"TMessageForm", [&](TCustomForm&) {
            // The focus starts on Yes, the first button, so Space alone gives mrYes. One Tab moves
            // it to No.
            if (button == mrNo) h.Press(VK_TAB);
            h.Press(VK_SPACE);
        });
        EXPECT_EQ(MessageDlg(u"Question", mtConfirmation, mbYesNoCancel), button);
    }
}

// A box showing buttons whose standard captions share a shortcut ("&Abort", "&All", "Yes to &All")
// gives each a letter of its own, the words unchanged, and each letter chooses its button; a box
// without a clash keeps the standard captions.
TEST_F(Forms, EachButtonOfAMessageBoxHasAShortcutOfItsOwn)
{
    // Returns the letter after the ampersand in upper case, or 0 for a caption without one: "Yes
    // to &All" gives 'A'. Upper case also makes it usable as a key code, since the codes of the
    // letter keys equal their capitals.
    auto shortcut = [](const String& Caption) -> Char {
        const auto amp = Caption.find(u'&');
        return amp == String::npos ? 0 : Char(std::towupper(wint_t(Caption[amp + 1])));
    };
    // Takes the caption by value and strips the ampersands from that copy, so captions that differ
    // only in their shortcut compare equal.
    auto words = [](String Caption) {
        std::erase(Caption, u'&');
        return Caption;
    };
    const TMsgDlgButtons sets[] = {mbAbort | mbAll | mbYesToAll, mbYes | mbNo | mbAll | mbNoToAll | mbYesToAll | mbCancel,
                                   mbAbortRetryIgnore | mbAll,
                                   mbYes | mbNo | mbOK | mbCancel | mbAbort | mbRetry | mbIgnore | mbAll | mbNoToAll |
                                       mbYesToAll | mbHelp};
    for (const TMsgDlgButtons set : sets) {
        SCOPED_TRACE(set);
        std::unique_ptr<TMessageForm> box(CreateMessageDialog(u"Question", mtConfirmation, set, TMsgDlgBtn(0)));
        const std::vector<String> captions = box->ButtonCaptions();
        const std::vector<TModalResult> results = box->ButtonResults();
        // captions and results are copies, so they outlive the box. It goes before the loop below
        // opens another box for each letter.
        box.reset();
        std::set<Char> letters;
        std::size_t withLetter = 0;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            SCOPED_TRACE(StringToUtf8(captions[i]));
            TMsgDlgBtn standard{};
            // Finds which button of the set stands at position i by trying each bit and comparing
            // its modal result, because the box reports results and not button flags.
            for (int b = 0; b < 16; ++b)
                if ((set & (1 << b)) && ModalResultOf(TMsgDlgBtn(1 << b)) == results[i]) standard = TMsgDlgBtn(1 << b);
            EXPECT_EQ(words(captions[i]), words(ButtonCaptionOf(standard))) << "the words are the system's own";
            const Char letter = shortcut(captions[i]);
            // A button may go without a shortcut when no letter is left for it; it is then not
            // counted, so the final comparison covers only buttons that have one.
            if (!letter) continue;
            ++withLetter;
            letters.insert(letter);
            if (results[i] == mrNone) continue;  // Help closes nothing
            h.AnswerModal(u"TMessageForm", [&](TCustomForm&) { h.Press(Word(letter)); });
            EXPECT_EQ(MessageDlg(u"Question", mtConfirmation, set), results[i]) << "its letter chooses it";
        }
        // The set drops duplicates while withLetter counts each one. Shortcuts A, A and B would
        // give 2 against 3.
        EXPECT_EQ(letters.size(), withLetter) << "no two buttons share a letter";
    }
    std::unique_ptr<TMessageForm> plain(CreateMessageDialog(u"Question", mtConfirmation, mbAbortRetryIgnore | mbYes, TMsgDlgBtn(0)));
    EXPECT_EQ(plain->ButtonCaptions(), (std::vector<String>{u"&Yes", u"&Abort", u"&Retry", u"&Ignore"}));
}

TEST_F(Forms, AnExceptionInAHandlerIsShownInAMessageBox)
{
    // With no handler assigned, the application shows the exception itself, in a box that the
    // queued answer can close.
    Application->OnException = nullptr;
    b->OnClick = [](TObject*) { throw EConvertError(u"'x' is not a valid integer value"); };
    h.AnswerMessage(u"not a valid integer", mrOk);
    h.Click(b);
    // The full stop is added for display; the text thrown above has none.
    EXPECT_EQ(h.MessagesShown(), (std::vector<String>{u"'x' is not a valid integer value."}));
    b->OnClick = [](TObject*) { Abort(); };
    // No answer is queued for this click, so a box would have nothing to close it. The count
    // staying at 1 shows that none was shown.
    h.Click(b);
    EXPECT_EQ(h.MessagesShown().size(), 1u) << "EAbort is silent";
}

TEST_F(Forms, ShowHideCloseAndActivationEvents)
{
    a->Watched.clear();
    // Each handler keeps its own copy of n, because the handlers run long after this lambda has
    // returned and its parameter is gone.
    auto watch = [&](TForm* f, const std::string& n) {
        f->OnCreate = [&, n](TObject*) { h.Log.Add(n + " create"); };
        f->OnShow = [&, n](TObject*) { h.Log.Add(n + " show"); };
        f->OnActivate = [&, n](TObject*) { h.Log.Add(n + " activate"); };
        f->OnDeactivate = [&, n](TObject*) { h.Log.Add(n + " deactivate"); };
        f->OnHide = [&, n](TObject*) { h.Log.Add(n + " hide"); };
        f->OnCloseQuery = [&, n](TObject*, bool&) { h.Log.Add(n + " closequery"); };
    };
    watch(main, "main");
    TForm* f = MakeForm(Application, Rect(300, 300, 500, 400));
    watch(f, "f");
    f->Show();
    f->Close();
    // "f create" is logged although the handler was assigned after MakeForm, so OnCreate runs with
    // the first Show. On Close, the form is hidden before it loses the activation. Without an
    // OnClose handler Close only hides the form, which is why it can be shown again below.
    EXPECT_EQ(h.Log.Take(),
              (Events{"f create", "f show", "main deactivate", "f activate", "f closequery", "f hide", "f deactivate",
                      "main activate"}));
    EXPECT_FALSE(f->Visible());
    f->OnClose = [&](TObject*, TCloseAction& A) { A = caFree; };
    f->Show();
    f->Close();
    h.ProcessMessages();
    // The one form left is main.
    EXPECT_EQ(Screen->FormCount(), 1) << "caFree released the form";
    EXPECT_EQ(GetActiveWindow(), main->Handle());
}

TEST_F(Forms, TheScreenKnowsTheActiveFormAndControl)
{
    int formChanges = 0, controlChanges = 0;
    Screen->OnActiveFormChange = [&](TObject*) { ++formChanges; };
    Screen->OnActiveControlChange = [&](TObject*) { ++controlChanges; };
    EXPECT_EQ(Screen->ActiveForm(), main);
    EXPECT_EQ(Screen->ActiveControl(), a);
    b->SetFocus();
    EXPECT_EQ(Screen->ActiveControl(), b);
    TForm* other = MakeForm(Application, Rect(600, 100, 800, 300));
    auto* c = new TLogControl(other, other, h.Log, "c");
    other->Show();
    EXPECT_EQ(Screen->ActiveForm(), other);
    EXPECT_EQ(Screen->ActiveControl(), c);
    EXPECT_EQ(Screen->Forms(0), other) << "the most recently active form comes first";
    EXPECT_EQ(Screen->FormCount(), 2);
    // Showing other is the only form change so far; making it without showing it does not count.
    // The two control changes are the focus moving to b and then to c.
    EXPECT_EQ(formChanges, 1);
    EXPECT_EQ(controlChanges, 2);
    main->Show();
    EXPECT_EQ(Screen->ActiveControl(), b) << "each form keeps its own active control";
}

TEST_F(Forms, ApplicationFormsMainFormAndTerminate)
{
    // main exists, but it was not made by Application->CreateForm, and only the first form made
    // that way becomes the main form.
    EXPECT_EQ(Application->MainForm(), nullptr);
    TForm* first = nullptr;
    TForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    EXPECT_FALSE(Application->ExeName().empty());
    // Posted, not sent, so that the close arrives in Run's message loop after the form has
    // finished showing.
    first->OnShow = [&](TObject*) { PostMessage(first->Handle(), WM_CLOSE, 0, 0); };
    Application->Run();  // closing the main form ends the program
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Forms, AFormFreedByItsOwnCloseHandlersIsClosedAndTouchedNoMore)
{
    struct Case {
        const char* What;
        std::function<void(TForm* Form)> Arm;
    };
    const Case cases[] = {
        {"by OnCloseQuery", [](TForm* f) { f->OnCloseQuery = [](TObject* Sender, bool&) { delete Sender; }; }},
        {"by OnCloseQuery that also refuses",
         [](TForm* f) {
             f->OnCloseQuery = [](TObject* Sender, bool& CanClose) {
                 CanClose = false;
                 delete Sender;
             };
         }},
        {"by OnClose", [](TForm* f) { f->OnClose = [](TObject* Sender, TCloseAction&) { delete Sender; }; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        const Integer forms = Screen->FormCount();
        TForm* other = MakeForm(Application, Rect(200, 200, 400, 320));
        other->Show();
        h.ProcessMessages();
        k.Arm(other);
        // Sent directly, so the handler deletes the form while the form is still handling this
        // very message. Nothing on the way back may use it.
        SendMessage(other->Handle(), WM_CLOSE, 0, 0);  // the close box
        h.ProcessMessages();
        EXPECT_EQ(Screen->FormCount(), forms);
        EXPECT_FALSE(Application->Terminated()) << "not the main form";
    }
    // The main form so closed ends the program (once: the application stays terminated).
    TForm* first = nullptr;
    Application->CreateForm(first);
    // Entry 2 is "by OnClose", which deletes the form instead of choosing a close action. The
    // index depends on the order of the table.
    cases[2].Arm(first);
    first->OnShow = [&](TObject*) { PostMessage(first->Handle(), WM_CLOSE, 0, 0); };
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    // The application must forget the pointer when the main form is freed, or it would go on
    // pointing to a deleted form.
    EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST_F(Forms, AFormFreedByItsOwnHandlersWhileItIsShownIsTouchedNoMore)
{
    struct Case {
        const char* What;
        // Free is the handler that deletes the form. Each case hooks it to a different stage of
        // Show, from creating the form to its first control taking the focus.
        std::function<void(TForm* Form, TLogControl* First, TNotifyEvent Free)> Arm;
    };
    const Case cases[] = {
        {"by OnCreate", [](TForm* f, TLogControl*, TNotifyEvent Free) { f->OnCreate = Free; }},
        {"by OnShow", [](TForm* f, TLogControl*, TNotifyEvent Free) { f->OnShow = Free; }},
        {"by OnActivate", [](TForm* f, TLogControl*, TNotifyEvent Free) { f->OnActivate = Free; }},
        {"by its first control's OnEnter", [](TForm*, TLogControl* c, TNotifyEvent Free) { c->OnEnter = Free; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        const Integer forms = Screen->FormCount();
        TForm* other = MakeForm(Application, Rect(200, 200, 400, 320));
        auto* first = new TLogControl(other, other, h.Log, "first", Rect(10, 10, 90, 34));
        first->Watched.clear();
        // Logs before deleting, so the count below proves that the event fired, and fired only
        // once. other is captured by reference and must not be used after Show.
        k.Arm(other, first, [&](TObject*) {
            h.Log.Add("freed");
            delete other;
        });
        other->Show();
        h.ProcessMessages();
        EXPECT_EQ(h.Log.Count("freed"), 1u);
        EXPECT_EQ(Screen->FormCount(), forms);
        // A click on main's control shows that neither the activation nor the focus is stuck on
        // the deleted form.
        h.Click(b);
        EXPECT_TRUE(b->Focused()) << "the program takes input as before";
        // Puts the focus and the log back as SetUp left them, so that the next case starts alike
        // and counts "freed" from zero.
        a->SetFocus();
        h.Log.Clear();
    }
}

// An edit-like control: a change notifies the parent, which reflects it back.
class TChangeEdit : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    TNotifyEvent OnChange;
    // Sends the notification as a Windows control would: the identifier in the low word, EN_CHANGE
    // in the high word and the sender's handle in LPARAM.
    void Change() { SendMessage(GetParent(Handle()), WM_COMMAND, MakeWParam(1, EN_CHANGE), LPARAM(Handle())); }

protected:
    void Dispatch(TMessage& M) override
    {
        // Reacts only to the CN_ forms, which come back from the parent, so OnChange runs only if
        // the parent reflected the message. Handled messages do not go on to the inherited
        // Dispatch.
        if ((M.Msg == CN_COMMAND && M.WParamHi() == EN_CHANGE) || M.Msg == CN_NOTIFY) {
            if (OnChange) OnChange(this);
            return;
        }
        TCustomControl::Dispatch(M);
    }
};

TEST_F(Forms, AChildNotificationIsReflectedOnceByTheParentsDefaultHandling)
{
    auto* panel = new TLogControl(main, main, h.Log, "panel", Rect(100, 10, 300, 200));
    auto* edit = new TChangeEdit(main);
    edit->SetBounds(5, 5, 100, 20);
    edit->SetParent(panel);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->Change();
    EXPECT_EQ(changes, 1);
    // The first field holds the sender's handle, from which the parent learns which child to
    // reflect to. A local variable is enough because SendMessage returns only after the handling.
    NMHDR notice{edit->Handle(), 1, 0};
    SendMessage(panel->Handle(), WM_NOTIFY, 1, LPARAM(&notice));
    EXPECT_EQ(changes, 2) << "a WM_NOTIFY comes back as CN_NOTIFY the same way";
    TWndMethod old = panel->WindowProc;
    // Stands in front of the old procedure, which is captured by value, and swallows both messages
    // before the default handling sees them. The count therefore stays at 2.
    panel->WindowProc = [old](TMessage& M) {
        if (M.Msg == WM_COMMAND || M.Msg == WM_NOTIFY) return;  // handled without the default: no reflection
        old(M);
    };
    edit->Change();
    SendMessage(panel->Handle(), WM_NOTIFY, 1, LPARAM(&notice));
    EXPECT_EQ(changes, 2);
}

TEST_F(Forms, ATimerTicksWhileEnabled)
{
    TTimer* t = new TTimer(main);
    t->SetInterval(200);
    int ticks = 0;
    t->OnTimer = [&](TObject*) { ++ticks; };
    h.Advance(1000);
    // 1000 ms at an interval of 200 ms give 5 ticks. Advance moves the harness's time, so the
    // count is exact.
    EXPECT_EQ(ticks, 5);
    t->SetEnabled(false);
    h.Advance(1000);
    EXPECT_EQ(ticks, 5);
    t->SetEnabled(true);
    // An interval of 0 stops the ticks even though the timer is enabled.
    t->SetInterval(0);
    h.Advance(1000);
    EXPECT_EQ(ticks, 5);
    delete t;
    // ticks is still in scope, but the timer is not: time passing now must not reach the deleted
    // object.
    h.Advance(1000);
}

// An interval set again to what it is keeps the countdown running (a drag that sets it on every
// move still scrolls); another interval, or enabling a disabled timer, starts the count anew.
TEST_F(Forms, ATimerCountsFromTheLastChangeOfItsIntervalOrState)
{
    struct Case {
        const char* What;
        std::function<void(TTimer* T)> Change;  // at 60 ms
        bool EveryTenMs;  // and again every 10 ms after
        Cardinal FirstTick;  // ms after the start
    };
    // Changes come at 60 ms. A new interval of 150 starts over there, so the first tick is at 60 +
    // 150 = 210; disabling and enabling restarts the 100, giving 160. Where nothing really
    // changes, the tick stays at 100.
    const Case cases[] = {
        {"the same interval again", [](TTimer* T) { T->SetInterval(100); }, false, 100},
        {"the same interval on every move", [](TTimer* T) { T->SetInterval(100); }, true, 100},
        {"another interval", [](TTimer* T) { T->SetInterval(150); }, false, 210},
        {"enabled again while enabled", [](TTimer* T) { T->SetEnabled(true); }, true, 100},
        {"disabled and enabled", [](TTimer* T) { T->SetEnabled(false), T->SetEnabled(true); }, false, 160},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TTimer* t = new TTimer(main);
        t->SetInterval(100);
        const Cardinal start = GetTickCountUI();
        Cardinal first = 0;
        t->OnTimer = [&](TObject*) {
            // Keeps the first tick only; later ones find first already set. 0 can mean "no tick
            // yet" because no case ticks at the start itself.
            if (!first) first = GetTickCountUI() - start;
        };
        h.Advance(60);
        k.Change(t);
        // Four steps of 10 ms lead to 100 ms, repeating the change at 70, 80, 90 and 100 where
        // asked. If each one restarted the countdown, the tick at 100 would not come.
        for (int step = 0; step < 4; ++step) {
            h.Advance(10);
            if (k.EveryTenMs) k.Change(t);
        }
        // Brings the total to 400 ms, well past the latest expected tick at 210.
        h.Advance(300);
        EXPECT_EQ(first, k.FirstTick);
        delete t;
    }
}

TEST_F(Forms, TheClipboardKeepsTextAndRegisteredFormats)
{
    UINT cells = RegisterClipboardFormat(u"GridCells");
    // Registered formats get numbers from 0xC000 up, which keeps them apart from the predefined
    // ones such as CF_TEXT.
    EXPECT_GE(cells, 0xC000u);
    Clipboard()->SetAsText(u"Zelle ä €");
    EXPECT_EQ(Clipboard()->AsText(), u"Zelle ä €");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    std::string ansi;
    ASSERT_TRUE(Clipboard()->GetBuffer(CF_TEXT, ansi));
    // Only Unicode text was set, so CF_TEXT is converted from it: in Windows-1252, ä is the byte
    // E4 and € is 80.
    EXPECT_EQ(ansi, "Zelle \xE4 \x80");
    Clipboard()->SetBuffer(cells, "raw");
    EXPECT_FALSE(Clipboard()->HasFormat(CF_UNICODETEXT)) << "a set outside Open/Close replaces the contents";
    // Between Open and Close the sets add up to one content, so text and cells are both there
    // afterwards.
    Clipboard()->Open();
    Clipboard()->SetAsText(u"both");
    Clipboard()->SetBuffer(cells, "raw");
    Clipboard()->Close();
    EXPECT_TRUE(Clipboard()->HasFormat(cells));
    EXPECT_EQ(Clipboard()->AsText(), u"both");
    Clipboard()->Clear();
    EXPECT_EQ(Clipboard()->AsText(), u"");
}

}  // namespace
}  // namespace gw::test
