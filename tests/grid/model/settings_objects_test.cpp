// The grid's settings objects: the filter conditions and their operations, what each setter
// repaints, registers or reports, the Assign tables, and the change notifiers.
#include "grid/model/background.h"
#include "grid/model/balloon_settings.h"
#include "grid/model/drag_drop_settings.h"
#include "grid/model/drag_scroll_options.h"
#include "grid/model/filter.h"
#include "grid/model/filter_drop_down.h"
#include "grid/model/grid_change_notifier.h"
#include "grid/model/grouping.h"
#include "grid/model/progress_appearance.h"
#include "grid/model/show_modified.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/font.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/string_list.h"
#include "tests/grid/model/assign_table.h"
#include "tests/grid/model/fake_settings_grid.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

using test::ExpectAssignTable;
using test::Member;
using test::Property;
using test::TFakeSettingsGrid;
using Log = std::vector<std::string>;

// --- TFilter -----------------------------------------------------------------------------------

std::vector<std::pair<Integer, TFilterOperation>> Conditions(const TFilter& Filter)
{
    // Flattens the filter to column and operation pairs in list order, so one comparison checks
    // the count, the order and the operations together. A filter without conditions gives an empty
    // vector.
    std::vector<std::pair<Integer, TFilterOperation>> r;
    for (Integer i = 0; i < Filter.Count(); ++i) r.emplace_back(Filter.Items(i)->Column, Filter.Items(i)->Operation);
    return r;
}

// Column is a plain field written after Add returns, so the operation can depend only on what the
// filter held beforehand. The first Add finds it empty and yields foNONE, and the next two yield
// foAND.
TEST(Filter, TheFirstConditionStandsAloneAndLaterOnesJoinWithAnd)
{
    TFilter filter(nullptr);
    filter.Add()->Column = 1;
    filter.Add()->Column = 2;
    filter.Add()->Column = 3;
    EXPECT_EQ(Conditions(filter),
              (std::vector<std::pair<Integer, TFilterOperation>>{{1, foNONE}, {2, foAND}, {3, foAND}}));
}

TEST(Filter, ColumnFilterIsFoundOrAdded)
{
    TFilter filter(nullptr);
    // No condition exists for column 4 yet, so the lookup creates one, with the column already
    // filled in and the operation a first condition gets.
    TFilterData* first = filter.GetColFilter(4);
    EXPECT_EQ(first->Column, 4);
    EXPECT_EQ(first->Operation, foNONE);
    // A second lookup has to return the same object. Callers can therefore edit a condition
    // through this call without creating duplicates.
    EXPECT_EQ(filter.GetColFilter(4), first);
    TFilterData* second = filter.GetColFilter(6);
    EXPECT_EQ(second->Operation, foAND);
    EXPECT_EQ(filter.Count(), 2);
    // HasFilter is asked after the count check. Column 5 was never requested, so it tells the
    // stored columns apart from a neighbouring number.
    EXPECT_TRUE(filter.HasFilter(6));
    EXPECT_FALSE(filter.HasFilter(5));
}

TEST(Filter, RemoveColumnFilterRemovesEveryConditionOfTheColumnAndRepaintsItsHeader)
{
    TFakeSettingsGrid grid;
    TFilter filter(&grid);
    // Column 2 sits at the start, in the middle and at the end, so the removal has to reach every
    // position and leave the order of the others alone.
    for (Integer column : {2, 5, 2, 7, 2}) filter.Add()->Column = int16_t(column);
    filter.RemoveColumnFilter(2);
    // Column 5 was added second and so got foAND. It keeps that operation although it is now the
    // first condition: removal does not turn the new head into foNONE.
    EXPECT_EQ(Conditions(filter), (std::vector<std::pair<Integer, TFilterOperation>>{{5, foAND}, {7, foAND}}));
    // Three conditions went away but one repaint is requested, for row 0 of the column.
    EXPECT_EQ(grid.Log, Log{"RepaintCell 2,0"});
    // A column without conditions still gets its repaint. The log accumulates, so the expected
    // list repeats the entry from the first removal.
    filter.RemoveColumnFilter(9);
    EXPECT_EQ(grid.Log, (Log{"RepaintCell 2,0", "RepaintCell 9,0"}));
    // Without an owning grid there is nothing to repaint, and removal must still empty the filter
    // instead of reaching through the null pointer.
    TFilter alone(nullptr);
    alone.Add()->Column = 1;
    EXPECT_NO_THROW(alone.RemoveColumnFilter(1));
    EXPECT_EQ(alone.Count(), 0);
}

TEST(Filter, InsertPutsAConditionAtItsPlaceWithoutAnOperation)
{
    TFilter filter(nullptr);
    filter.Add()->Column = 1;
    filter.Add()->Column = 3;
    // Insert differs from Add: the new condition gets foSHORT, not foAND, and the one pushed from
    // index 1 to index 2 keeps the operation it already had.
    filter.Insert(1)->Column = 2;
    EXPECT_EQ(Conditions(filter),
              (std::vector<std::pair<Integer, TFilterOperation>>{{1, foNONE}, {2, foSHORT}, {3, foAND}}));
    // The filter holds three conditions here, so index 4 lies beyond even the position after the
    // last one. Negative indexes are refused with the same exception.
    EXPECT_THROW(filter.Insert(4), EListError);
    EXPECT_THROW(filter.Insert(-1), EListError);
}

TEST(Filter, OwnerIsTheGrid)
{
    TFakeSettingsGrid grid;
    TFilter filter(&grid);
    EXPECT_EQ(filter.GetOwner(), static_cast<TPersistent*>(&grid));
    // Ownership forms a chain from the condition to its filter and from the filter to the grid.
    EXPECT_EQ(filter.Add()->GetOwner(), &filter);
}

TEST(FilterData, AssignCopiesEveryField)
{
    TFilter filter(nullptr);
    // The filter creates each condition, but the unique_ptr deletes it. That works only if a
    // destroyed condition also leaves its filter, and the filter has to outlive every pointer made
    // here, which its earlier declaration ensures.
    const auto make = [&] { return std::unique_ptr<TFilterData>(filter.Add()); };
    using D = TFilterData;
    // Each row names a field, gives a value to put in it and ends with whether Assign is expected
    // to carry that value to the target. All rows end in true here, so a condition is copied
    // whole, including its Operation.
    ExpectAssignTable<D>(make,
                         {
                             Member<D>("Column", &D::Column, 3, true),
                             Member<D>("Condition", &D::Condition, u">5", true),
                             Member<D>("CaseSensitive", &D::CaseSensitive, false, true),
                             Member<D>("Data", &D::Data, fcStripHTML, true),
                             Member<D>("Prefix", &D::Prefix, u"$", true),
                             Member<D>("Suffix", &D::Suffix, u"%", true),
                             Member<D>("Operation", &D::Operation, foXOR, true),
                             Member<D>("Method", &D::Method, fmLiteral, true),
                         });
    TFilterData* condition = filter.Add();
    TGrouping grouping;
    // A condition refuses a source of another class and a null source with an exception. TGrouping
    // and TGridProgressAppearance, tested below, accept a foreign source without throwing.
    EXPECT_THROW(condition->Assign(&grouping), EInvalidCast);
    EXPECT_THROW(condition->Assign(nullptr), EInvalidCast);
}

TEST(Filter, AssignCopiesTheConditions)
{
    TFilter source(nullptr);
    // The two source conditions differ in different fields, so the checks below can tell which one
    // landed at which index.
    source.Add()->Condition = u"a*";
    source.Add()->Column = 4;
    TFilter target(nullptr);
    // The target starts with more conditions than the source. Assign must replace the list:
    // appending would give five conditions, and overwriting in place would leave three.
    target.Add();
    target.Add();
    target.Add();
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Items(0)->Condition, u"a*");
    EXPECT_EQ(target.Items(1)->Column, 4);
    // The operation is copied along with the column, so the second condition still joins with
    // foAND.
    EXPECT_EQ(target.Items(1)->Operation, foAND);
}

// --- TBackGround -------------------------------------------------------------------------------

TEST(BackGround, EverySetterRepaintsTheGrid)
{
    // Each entry pairs a trace name with one setter call. The last entry sets Top to the value it
    // already has, which pins down that the setters do not skip the repaint when nothing changes.
    const std::vector<std::pair<const char*, std::function<void(TBackGround&)>>> setters = {
        {"Top", [](TBackGround& b) { b.SetTop(3); }},
        {"Left", [](TBackGround& b) { b.SetLeft(4); }},
        {"Display", [](TBackGround& b) { b.SetDisplay(bdGradientVert); }},
        {"Cells", [](TBackGround& b) { b.SetCells(bcAll); }},
        {"Color", [](TBackGround& b) { b.SetColor(clRed); }},
        {"ColorTo", [](TBackGround& b) { b.SetColorTo(clBlue); }},
        {"Bitmap",
         [](TBackGround& b) {
             // Width and height differ, so reading back 6 also shows that the two were not
             // swapped. The check runs inside the lambda, while the local picture still exists.
             TBitmap picture(5, 6);
             b.SetBitmap(&picture);
             EXPECT_EQ(b.Bitmap()->Height(), 6);
         }},
        {"same value", [](TBackGround& b) { b.SetTop(0); }},
    };
    for (const auto& [name, set] : setters) {
        SCOPED_TRACE(name);
        // Every setter gets its own grid, so the log can hold only what this one call caused.
        // Comparing the whole log also rules out a second repaint or one made by the constructor.
        TFakeSettingsGrid grid;
        TBackGround background(&grid);
        set(background);
        EXPECT_EQ(grid.Log, Log{"Invalidate"});
    }
}

// --- TGrouping ---------------------------------------------------------------------------------

TEST(Grouping, AssignKeepsSummaryAndTheLines)
{
    using G = TGrouping;
    // Five rows end in false: the colour and width of both lines, and Summary itself. For those
    // the target keeps its own value, while the switches HeaderUnderline and SummaryLine next to
    // them are copied.
    ExpectAssignTable<G>([] { return std::make_unique<G>(); },
                         {
                             Member<G>("AutoSelectGroup", &G::AutoSelectGroup, true, true),
                             Member<G>("AutoCheckGroup", &G::AutoCheckGroup, true, true),
                             Member<G>("GroupCountFormat", &G::GroupCountFormat, u"(%d)", true),
                             Member<G>("HeaderColor", &G::HeaderColor, clRed, true),
                             Member<G>("HeaderColorTo", &G::HeaderColorTo, clRed, true),
                             Member<G>("HeaderTextColor", &G::HeaderTextColor, clRed, true),
                             Member<G>("HeaderUnderline", &G::HeaderUnderline, true, true),
                             Member<G>("HeaderLineColor", &G::HeaderLineColor, clRed, false),
                             Member<G>("HeaderLineWidth", &G::HeaderLineWidth, 5, false),
                             Member<G>("MergeHeader", &G::MergeHeader, true, true),
                             Member<G>("MergeSummary", &G::MergeSummary, true, true),
                             Member<G>("ShowGroupCount", &G::ShowGroupCount, true, true),
                             Member<G>("Summary", &G::Summary, true, false),
                             Member<G>("SummaryColor", &G::SummaryColor, clRed, true),
                             Member<G>("SummaryColorTo", &G::SummaryColorTo, clRed, true),
                             Member<G>("SummaryTextColor", &G::SummaryTextColor, clRed, true),
                             Member<G>("SummaryLine", &G::SummaryLine, true, true),
                             Member<G>("SummaryLineColor", &G::SummaryLineColor, clRed, false),
                             Member<G>("SummaryLineWidth", &G::SummaryLineWidth, 5, false),
                         });
    TGrouping grouping;
    TShowModified other;
    // A source of another class is tolerated here, unlike in TFilterData, where the same call
    // throws.
    EXPECT_NO_THROW(grouping.Assign(&other));
}

// --- TDragDropSettings -------------------------------------------------------------------------

TEST(DragDropSettings, DropTargetRegistersAndRevokesWhatSucceeded)
{
    struct Row {
        const char* Name;
        bool RegisterSucceeds;
        // Applied in order to one settings object. At least one value is required, because the
        // check after the loop reads the last one through back().
        std::vector<bool> Values;
        Log Expected;
        // Kept apart from the expected property value, since a property can be on while no
        // registration is in place.
        bool RegisteredAfter;
    };
    // Whether a revoke follows depends on the earlier registration having succeeded, not on the
    // property having been true. In the third row, true logs a registration that fails, so the
    // following false logs nothing more. Repeating a value adds no entry either, as a second
    // register or revoke would be unbalanced.
    const std::vector<Row> rows = {
        {"on", true, {true}, {"RegisterDropTarget"}, true},
        {"on then off", true, {true, false}, {"RegisterDropTarget", "RevokeDropTarget"}, false},
        {"failed registration is not revoked", false, {true, false}, {"RegisterDropTarget"}, false},
        {"on twice registers once", true, {true, true}, {"RegisterDropTarget"}, true},
        {"off when never on", true, {false}, {}, false},
        {"off twice revokes once", true, {true, false, false}, {"RegisterDropTarget", "RevokeDropTarget"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TFakeSettingsGrid grid;
        // The outcome has to be set before the first setter runs, because that call is what asks
        // the grid to register.
        grid.RegisterSucceeds = row.RegisterSucceeds;
        TDragDropSettings settings(&grid);
        for (bool v : row.Values) settings.SetOleDropTarget(v);
        EXPECT_EQ(grid.Log, row.Expected);
        // The property follows the last requested value whatever the grid answered.
        EXPECT_EQ(settings.OleDropTarget(), row.Values.back());
        EXPECT_EQ(settings.DropTargetRegistered(), row.RegisteredAfter);
    }
}

TEST(DragDropSettings, NothingIsRegisteredWhileDesigning)
{
    TFakeSettingsGrid grid;
    // The design state must be in place before the property is switched on. The value is still
    // stored, so a designer can show and save it, but the grid receives no call.
    grid.SetDesigning(true);
    TDragDropSettings settings(&grid);
    settings.SetOleDropTarget(true);
    EXPECT_TRUE(settings.OleDropTarget());
    EXPECT_EQ(grid.Log, Log{});
}

TEST(DragDropSettings, RichTextAcceptanceIsPassedOnBeforeItIsStored)
{
    TFakeSettingsGrid grid;
    TDragDropSettings settings(&grid);
    std::vector<bool> storedWhenPassed;
    // The hook runs while the grid is being told the new flag and reads the property at that
    // moment. It sees the old value each time: false while true is passed, then true while false
    // is passed, which gives the expected pair.
    grid.OnRtfFlag = [&](bool) { storedWhenPassed.push_back(settings.OleDropRTF()); };
    settings.SetOleDropRTF(true);
    settings.SetOleDropRTF(false);
    EXPECT_EQ(grid.Log, (Log{"OleRtfAccept 1", "OleRtfAccept 0"}));
    EXPECT_EQ(storedWhenPassed, (std::vector<bool>{false, true}));
    EXPECT_FALSE(settings.OleDropRTF());
}

TEST(DragDropSettings, AssignCopiesAllFlagsWithoutRegistering)
{
    using D = TDragDropSettings;
    TFakeSettingsGrid grid;
    // All objects the table makes share this grid, and setting up the OleDropTarget row may log on
    // it. The check for a silent Assign therefore uses a separate grid below.
    const auto make = [&] { return std::make_unique<D>(&grid); };
    // OleDropTarget and OleDropRTF go through Property because their setters also talk to the
    // grid. The other flags are plain fields.
    ExpectAssignTable<D>(make,
                         {
                             Member<D>("ShowCells", &D::ShowCells, false, true),
                             Member<D>("OleAcceptFiles", &D::OleAcceptFiles, false, true),
                             Member<D>("OleAcceptText", &D::OleAcceptText, false, true),
                             Member<D>("OleAcceptURLs", &D::OleAcceptURLs, false, true),
                             Member<D>("OleAppendRows", &D::OleAppendRows, true, true),
                             Member<D>("OleColumnDragDrop", &D::OleColumnDragDrop, true, true),
                             Member<D>("OleColumnReorder", &D::OleColumnReorder, true, true),
                             Member<D>("OleColumnsOnly", &D::OleColumnsOnly, true, true),
                             Member<D>("OleCopyAlways", &D::OleCopyAlways, true, true),
                             Property<D>("OleDropTarget", &D::OleDropTarget, &D::SetOleDropTarget, true, true),
                             Member<D>("OleDropSource", &D::OleDropSource, true, true),
                             Member<D>("OleEntireRows", &D::OleEntireRows, true, true),
                             Member<D>("OleInsertRows", &D::OleInsertRows, true, true),
                             Member<D>("OleRemoveRows", &D::OleRemoveRows, true, true),
                             Property<D>("OleDropRTF", &D::OleDropRTF, &D::SetOleDropRTF, true, true),
                         });
    TFakeSettingsGrid quiet;
    // The source has no grid, so its setters cannot register anything and still have to store
    // their values.
    D source(nullptr);
    source.SetOleDropTarget(true);
    source.SetOleDropRTF(true);
    D target(&quiet);
    // Assign copies the stored flags without going through the setters' grid calls. The target
    // then has no registration of its own, even though it took over a source with the drop target
    // switched on.
    target.Assign(&source);
    EXPECT_EQ(quiet.Log, Log{});
    EXPECT_FALSE(target.DropTargetRegistered());
}

// --- TBalloonSettings --------------------------------------------------------------------------

TEST(BalloonSettings, EnableReportsEverySet)
{
    TBalloonSettings balloon;
    std::vector<bool> seen;
    // The handler reads the property back through the object, so the new value must be stored
    // before the event fires. This is the reverse of the order used for OleDropRTF.
    balloon.OnEnableChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &balloon);
        seen.push_back(balloon.Enable());
    };
    balloon.SetEnable(true);
    // Setting the value it already has is reported too, hence three entries for three calls.
    balloon.SetEnable(true);
    balloon.SetEnable(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST(BalloonSettings, AssignCopiesColoursDelaysAndTheSwitchQuietlyButNotTransparency)
{
    using B = TBalloonSettings;
    // Transparency is the one row expected to stay behind; the target keeps its own.
    ExpectAssignTable<B>([] { return std::make_unique<B>(); },
                         {
                             Member<B>("AutoHideDelay", &B::AutoHideDelay, 900, true),
                             Member<B>("BackgroundColor", &B::BackgroundColor, clInfoBk, true),
                             Property<B>("Enable", &B::Enable, &B::SetEnable, true, true),
                             Member<B>("InitialDelay", &B::InitialDelay, 100, true),
                             Member<B>("ReshowDelay", &B::ReshowDelay, 200, true),
                             Member<B>("TextColor", &B::TextColor, clInfoText, true),
                             Member<B>("Transparency", &B::Transparency, 128, false),
                         });
    B source;
    source.SetEnable(true);
    B target;
    bool fired = false;
    // The handler is attached to the target alone and before Assign, so any event raised by the
    // copy would be caught. Assign must write the switch without using the reporting path of
    // SetEnable.
    target.OnEnableChange = [&](TObject*) { fired = true; };
    target.Assign(&source);
    EXPECT_TRUE(target.Enable());
    EXPECT_FALSE(fired);
}

// --- TShowModified -----------------------------------------------------------------------------

TEST(ShowModified, ColourReportsAndAssignCopiesBoth)
{
    TShowModified marker;
    Integer changes = 0;
    marker.OnChange = [&](TObject*) { ++changes; };
    marker.SetColor(clRed);
    // The repeated colour counts as a change again, while Enabled is a plain field that reports
    // nothing. Two colour calls and one field write therefore make two changes.
    marker.SetColor(clRed);
    marker.Enabled = true;
    EXPECT_EQ(changes, 2);
    using M = TShowModified;
    ExpectAssignTable<M>([] { return std::make_unique<M>(); },
                         {
                             Member<M>("Enabled", &M::Enabled, true, true),
                             Property<M>("Color", &M::Color, &M::SetColor, clRed, true),
                         });
}

// --- TDragScrollOptions ------------------------------------------------------------------------

TEST(DragScrollOptions, AssignCopiesActiveDelaysAndMargins)
{
    using O = TDragScrollOptions;
    // Builds rows for values that live in the nested Delays and Margins objects, where a pointer
    // to a member of TDragScrollOptions cannot reach. Change writes the value and Read fetches it
    // from both sides for the comparison. Read is captured by copy because the row outlives this
    // call.
    const auto field = [](const char* Name, auto Change, auto Read) {
        return test::AssignCase<O>{Name, Change, [Read](const O& a, const O& b) { return Read(a) == Read(b); }, true};
    };
    ExpectAssignTable<O>([] { return std::make_unique<O>(); },
                         {
                             Member<O>("Active", &O::Active, true, true),
                             field(
                                 "InitialDelay", [](O& o) { o.Delays()->InitialDelay = 10; },
                                 [](const O& o) { return o.Delays()->InitialDelay; }),
                             field(
                                 "RepeatDelay", [](O& o) { o.Delays()->RepeatDelay = 11; },
                                 [](const O& o) { return o.Delays()->RepeatDelay; }),
                             field(
                                 "TopMargin", [](O& o) { o.Margins()->TopMargin = 1; },
                                 [](const O& o) { return o.Margins()->TopMargin; }),
                             field(
                                 "BottomMargin", [](O& o) { o.Margins()->BottomMargin = 2; },
                                 [](const O& o) { return o.Margins()->BottomMargin; }),
                             field(
                                 "LeftMargin", [](O& o) { o.Margins()->LeftMargin = 3; },
                                 [](const O& o) { return o.Margins()->LeftMargin; }),
                             field(
                                 "RightMargin", [](O& o) { o.Margins()->RightMargin = 4; },
                                 [](const O& o) { return o.Margins()->RightMargin; }),
                         });
    O options;
    // The pointer is taken before SetDelays to show that the call copies values into the existing
    // object. Code that holds on to Delays() stays valid, and the local delays object is not
    // adopted.
    TDragScrollDelays* own = options.Delays();
    TDragScrollDelays delays;
    delays.RepeatDelay = 5;
    options.SetDelays(&delays);
    EXPECT_EQ(options.Delays(), own);
    EXPECT_EQ(options.Delays()->RepeatDelay, 5);
}

// --- TGridProgressAppearance -------------------------------------------------------------------

using P = TGridProgressAppearance;

// Each property with a value other than its default.
std::vector<test::AssignCase<P>> ProgressProperties()
{
    // Shared by both progress tests. A value equal to the default would break the setter test,
    // which expects the first call to report a change. For the Assign table it would make a
    // missing copy look like a successful one.
    return {
        Property<P>("CompleteColor", &P::CompleteColor, &P::SetCompleteColor, clGreen, true),
        Property<P>("CompleteFontColor", &P::CompleteFontColor, &P::SetCompleteFontColor, clGreen, true),
        Property<P>("UnCompleteColor", &P::UnCompleteColor, &P::SetUnCompleteColor, clGreen, true),
        Property<P>("UnCompleteFontColor", &P::UnCompleteFontColor, &P::SetUnCompleteFontColor, clGreen, true),
        Property<P>("Level0Color", &P::Level0Color, &P::SetLevel0Color, clGreen, true),
        Property<P>("Level0ColorTo", &P::Level0ColorTo, &P::SetLevel0ColorTo, clGreen, true),
        Property<P>("Level1Color", &P::Level1Color, &P::SetLevel1Color, clGreen, true),
        Property<P>("Level1ColorTo", &P::Level1ColorTo, &P::SetLevel1ColorTo, clGreen, true),
        Property<P>("Level2Color", &P::Level2Color, &P::SetLevel2Color, clGreen, true),
        Property<P>("Level2ColorTo", &P::Level2ColorTo, &P::SetLevel2ColorTo, clGreen, true),
        Property<P>("Level3Color", &P::Level3Color, &P::SetLevel3Color, clGreen, true),
        Property<P>("Level3ColorTo", &P::Level3ColorTo, &P::SetLevel3ColorTo, clGreen, true),
        Property<P>("Level1Perc", &P::Level1Perc, &P::SetLevel1Perc, 50, true),
        Property<P>("Level2Perc", &P::Level2Perc, &P::SetLevel2Perc, 60, true),
        Property<P>("BorderColor", &P::BorderColor, &P::SetBorderColor, clGreen, true),
        Property<P>("ShowBorder", &P::ShowBorder, &P::SetShowBorder, true, true),
        Property<P>("Stacked", &P::Stacked, &P::SetStacked, true, true),
        Property<P>("ShowPercentage", &P::ShowPercentage, &P::SetShowPercentage, false, true),
        Property<P>("CompletionSmooth", &P::CompletionSmooth, &P::SetCompletionSmooth, false, true),
        Property<P>("ShowGradient", &P::ShowGradient, &P::SetShowGradient, false, true),
        Property<P>("Steps", &P::Steps, &P::SetSteps, 4, true),
        Member<P>("Style", &P::Style, psClassic, true),
    };
}

TEST(ProgressAppearance, SettersReportAChangeOnceAndTheSameValueNotAtAll)
{
    for (const auto& property : ProgressProperties()) {
        // Writing this field raises no event, so the expected count of 1 could not be met.
        if (std::string(property.Field) == "Style") continue;  // a plain field
        SCOPED_TRACE(property.Field);
        // Stays at the defaults as the reference for the last check, which shows that the setter
        // stored its value and did not merely raise the event.
        P fresh;
        P progress;
        Integer changes = 0;
        progress.OnChange = [&](TObject*) { ++changes; };
        property.Change(progress);
        EXPECT_EQ(changes, 1);
        // The second identical call must leave the count at 1. This class compares before it
        // reports, unlike the setters of TBackGround, TBalloonSettings and TShowModified.
        property.Change(progress);
        EXPECT_EQ(changes, 1) << "the value it already has";
        EXPECT_FALSE(property.Same(progress, fresh));
    }
}

TEST(ProgressAppearance, AssignCopiesEverythingAndReportsOnce)
{
    ExpectAssignTable<P>([] { return std::make_unique<P>(); }, ProgressProperties());
    P source;
    // Two properties differ from the defaults, so an Assign that went through the reporting
    // setters would count 2. The expected 1 means one event for the whole copy.
    source.SetSteps(3);
    source.SetLevel1Perc(10);
    P target;
    Integer changes = 0;
    target.OnChange = [&](TObject*) { ++changes; };
    target.Assign(&source);
    EXPECT_EQ(changes, 1);
    TGrouping other;
    // A source of another class neither throws nor raises the event.
    target.Assign(&other);
    EXPECT_EQ(changes, 1) << "another class is ignored";
}

// --- TFilterDropDown ---------------------------------------------------------------------------

TEST(FilterDropDown, GlyphChangesAreReported)
{
    TFilterDropDown dropDown;
    Integer changes = 0;
    // The sender must be the drop-down itself, even when the change started on a bitmap inside it.
    dropDown.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &dropDown);
        ++changes;
    };
    TBitmap picture(8, 8);
    dropDown.SetGlyph(&picture);
    EXPECT_EQ(changes, 1);
    // Resizing the inner bitmap directly, without any setter of the drop-down, must reach the same
    // event. The count goes from 1 to 2.
    dropDown.GlyphActive()->SetSize(4, 4);
    EXPECT_EQ(changes, 2) << "a change on the bitmap itself";
    TFont font;
    font.SetName(u"Arial");
    // Font and height are stored without a report, so the count stays at 2.
    dropDown.SetFont(&font);
    dropDown.Height = 10;
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dropDown.Font()->Name(), u"Arial");
}

TEST(FilterDropDown, AssignCopiesAllButAutoSize)
{
    using F = TFilterDropDown;
    // Font and the two glyphs are objects reached through accessors, so their rows are written out
    // by hand. The glyph rows compare widths only: 3 after the change against that of the other
    // object.
    ExpectAssignTable<F>(
        [] { return std::make_unique<F>(); },
        {
            Member<F>("AutoSize", &F::AutoSize, true, false),
            Member<F>("Color", &F::Color, clRed, true),
            Member<F>("ColumnWidth", &F::ColumnWidth, true, true),
            {"Font", [](F& f) { f.Font()->SetName(u"Arial"); },
             [](const F& a, const F& b) { return a.Font()->Name() == b.Font()->Name(); }, true},
            Member<F>("Height", &F::Height, 90, true),
            Member<F>("Width", &F::Width, 80, true),
            {"Glyph", [](F& f) { f.Glyph()->SetSize(3, 3); },
             [](const F& a, const F& b) { return a.Glyph()->Width() == b.Glyph()->Width(); }, true},
            {"GlyphActive", [](F& f) { f.GlyphActive()->SetSize(3, 3); },
             [](const F& a, const F& b) { return a.GlyphActive()->Width() == b.GlyphActive()->Width(); }, true},
        });
}

// --- TGridChangeNotifier -----------------------------------------------------------------------

class TRecordingNotifier : public TGridChangeNotifier {
public:
    // The log is kept by reference, so it has to be declared before the notifiers and outlive
    // them. Several notifiers can share one log, and the name tells their entries apart.
    TRecordingNotifier(std::vector<std::string>& Log, std::string Name)
        : TGridChangeNotifier(nullptr), m_log(Log), m_name(std::move(Name))
    {
    }
    void CellsChanged(const TGridRect& R) override
    {
        // One entry per call, such as "b 1,2-3,4" for the rectangle {1, 2, 3, 4}.
        m_log.push_back(m_name + " " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "-" +
                        std::to_string(R.Right) + "," + std::to_string(R.Bottom));
        // Runs after the entry is written, so a callback that alters the notifier list cannot
        // suppress this notifier's own record. An empty callback is skipped, since calling it
        // would throw.
        if (OnChanged) OnChanged();
    }
    std::function<void()> OnChanged;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST(GridChangeNotifier, TheBaseDoesNothing)
{
    TGridChangeNotifier notifier(nullptr);
    EXPECT_NO_THROW(notifier.CellsChanged({1, 2, 3, 4}));
}

TEST(GridChangeNotifier, RegisteredNotifiersHearInOrderOnceEach)
{
    Log log;
    // These notifiers are declared before the list and so outlive it, while the two tests below
    // have the list outlive its notifiers. Both orders of destruction have to work.
    TRecordingNotifier a(log, "a"), b(log, "b");
    TGridChangeNotifiers list;
    list.RegisterNotifier(&b);
    list.RegisterNotifier(&a);
    // The repeated registration is ignored: the count stays at 2, and b keeps its first place
    // instead of moving behind a.
    list.RegisterNotifier(&b);
    EXPECT_EQ(list.Count(), 2);
    list.CellsChanged({1, 2, 3, 4});
    EXPECT_EQ(log, (Log{"b 1,2-3,4", "a 1,2-3,4"}));
    list.UnRegisterNotifier(&b);
    // Removing a notifier that is no longer listed must do nothing, and in particular must not
    // take a out in its place.
    list.UnRegisterNotifier(&b);
    log.clear();
    list.CellsChanged({0, 0, 0, 0});
    EXPECT_EQ(log, Log{"a 0,0-0,0"});
}

TEST(GridChangeNotifier, AFreedNotifierLeavesTheList)
{
    Log log;
    TGridChangeNotifiers list;
    TRecordingNotifier kept(log, "kept");
    {
        // Destroyed at the end of this block while still registered. The list outlives it, so
        // without leaving the list on destruction it would be called later through a dangling
        // pointer.
        TRecordingNotifier gone(log, "gone");
        list.RegisterNotifier(&gone);
        list.RegisterNotifier(&kept);
    }
    // The remaining notifier moves to the front and still receives calls.
    EXPECT_EQ(list.Count(), 1);
    list.CellsChanged({5, 5, 5, 5});
    EXPECT_EQ(log, Log{"kept 5,5-5,5"});
}

TEST(GridChangeNotifier, ANotifierUnregisteredDuringTheCallIsNotCalled)
{
    Log log;
    TGridChangeNotifiers list;
    TRecordingNotifier first(log, "first"), second(log, "second");
    // Removes the next notifier while the list is in the middle of its round. The round must
    // notice this before reaching second; walking a copy made at the start would still call it and
    // log an extra entry.
    first.OnChanged = [&] { list.UnRegisterNotifier(&second); };
    list.RegisterNotifier(&first);
    list.RegisterNotifier(&second);
    list.CellsChanged({0, 1, 0, 1});
    EXPECT_EQ(log, Log{"first 0,1-0,1"});
}

}  // namespace
}  // namespace gw
