// One queue, asked the same thing in two ways, answers alike: a record with shrinkage of 0 minutes an hour is
// the plain record; a fractional record at a whole count is the whole-agent record; within one record the share
// answered in time lies between the share answered at once and the share answered at all. Every export is
// called by name through the dispatcher, with its inputs taken by name from one table row.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calculator/dispatch.h"
#include "keln01.h"

namespace {

using Values = std::map<std::string, double>;

// Inputs by name from a row; outputs collected by name. A name the row lacks fails the test: a new input
// must be given a value here, not a default.
class NamedFrame final : public keln::wiz::CallFrame {
public:
    explicit NamedFrame(const Values& in) : in_(in) {}
    double InDouble(int32_t, const char* name) override { return get(name); }
    int32_t InLong(int32_t, const char* name) override { return static_cast<int32_t>(get(name)); }
    double* OutDouble(int32_t, const char* name) override { return &doubles_[name]; }
    int32_t* OutLong(int32_t, const char* name) override { return &longs_[name]; }
    void Result(double v) override { result_ = v; }
    void Result(int32_t v) override { result_ = v; }

    double result() const { return result_; }
    const std::map<std::string, double>& doubles() const { return doubles_; }
    int32_t code() const { return longs_.count("ECDE") ? longs_.at("ECDE") : -1; }

private:
    double get(const char* name) {
        const auto it = in_.find(name);
        if (it == in_.end()) {
            ADD_FAILURE() << "no value for input " << name;
            return 0;
        }
        return it->second;
    }
    Values in_;
    std::map<std::string, double> doubles_;
    std::map<std::string, int32_t> longs_;
    double result_ = 0;
};

NamedFrame Call(const std::string& name, const Values& in) {
    NamedFrame frame(in);
    for (int32_t entry = 1; entry <= keln::wiz::ExportCount(); ++entry) {
        if (keln::wiz::ExportAt(entry)->name != name) continue;
        EXPECT_TRUE(keln::wiz::CallExport(entry, frame)) << name;
        return frame;
    }
    ADD_FAILURE() << "no export " << name;
    return frame;
}

bool Near(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)) + 1e-12; }

// Inputs every family draws on, for one queue; the model-specific ones (patience, retries, limits) too.
Values Queue(double cdur, double crte, double itvl, int agts) {
    return {{"CDUR", cdur}, {"CRTE", crte}, {"ITVL", itvl}, {"AGTS", agts}, {"AGFR", agts}, {"TGTM", 20},
            {"UMPH", 0},    {"TLCE", 120},  {"RABA", 60},   {"TGAT", 3},    {"MXQZ", 10},   {"MXWT", 30}};
}

const char* const kModels[] = {"Elgc", "Elgb", "Ebex", "Nmkc", "Lqsz", "Lwtm", "Erla"};

struct QueueRow {
    const char* what;
    double cdur, crte, itvl;
    int agts;
};
const QueueRow kQueues[] = {
    {"staffed", 180, 200, 1800, 25},
    {"near the traffic", 180, 200, 1800, 21},
    {"far below the traffic", 180, 200, 1, 120},
    {"no calls", 180, 0, 1800, 20},
    {"no agents", 180, 200, 1800, 0},
    {"neither", 180, 0, 1800, 0},
    {"calls of no duration", 0, 200, 1800, 25},
};

TEST(Consistency, NoShrinkageIsThePlainRecord) {
    for (const char* model : kModels)
        for (const QueueRow& row : kQueues) {
            const Values in = Queue(row.cdur, row.crte, row.itvl, row.agts);
            const NamedFrame plain = Call(std::string(model) + "Perf", in);
            const NamedFrame shrunk = Call(std::string(model) + "ShrkPerf", in);
            const std::string at = std::string(model) + ", " + row.what;
            EXPECT_EQ(shrunk.code(), plain.code()) << at;
            for (const auto& [name, value] : plain.doubles()) {
                // An overloaded Erlang C queue has no steady state: with shrinkage its offered load reads 100.
                if (name == "COFU" && value > 100 && std::strcmp(model, "Elgc") == 0) {
                    EXPECT_EQ(shrunk.doubles().at(name), 100) << at;
                    continue;
                }
                EXPECT_TRUE(Near(shrunk.doubles().at(name), value, 1e-12))
                    << at << ": " << name << " " << shrunk.doubles().at(name) << " with shrinkage, " << value
                    << " without";
            }
        }
}

TEST(Consistency, AFractionalRecordAtAWholeCountIsTheWholeAgentRecord) {
    for (const char* model : kModels)
        for (const QueueRow& row : kQueues) {
            // The fractional window starts above 0 agents, and the fractional families take calls of at least
            // one time unit.
            if (row.agts < 1 || row.cdur == 0) continue;
            const Values in = Queue(row.cdur, row.crte, row.itvl, row.agts);
            const NamedFrame whole = Call(std::string(model) + "Perf", in);
            const NamedFrame frac = Call(std::string(model) + "FracPerf", in);
            const std::string at = std::string(model) + ", " + row.what;
            EXPECT_EQ(frac.code(), whole.code()) << at;
            for (const auto& [name, value] : whole.doubles())
                EXPECT_TRUE(Near(frac.doubles().at(name), value, 1e-9))
                    << at << ": " << name << " " << frac.doubles().at(name) << " fractional, " << value << " whole";
        }
}

// CIMD <= CSLV <= 100 - CABN in every abandonment record, whole, fractional and with shrinkage: the rows the
// answer-time sum once got wrong, then a seeded sweep from a few erlangs to tens of thousands, patience from
// seconds to days, targets from 0 to hours.
TEST(Consistency, AnsweredInTimeBetweenAnsweredAtOnceAndAnsweredAtAll) {
    struct Row {
        double cdur, crte, itvl, tlce, tgtm, agts;
    };
    std::vector<Row> rows = {
        {2, 723475, 4038.4588465502407, 367.43355179246964, 79.27096552608457, 366},
        {11, 59617, 1805.060360359112, 189.08626536866694, 33.41634118220546, 380},
        {180, 200, 1, 120, 20, 30820},
        {20, 5000, 1, 3600, 41.46, 99000},
    };
    std::mt19937_64 rng(20261213);
    const auto log_uniform = [&](double lo, double hi) {
        return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng));
    };
    for (int i = 0; i < 300; ++i) {
        const double cdur = log_uniform(2, 600), erlangs = log_uniform(1, 40000);
        const double agts = std::max(1.0, std::round(erlangs * log_uniform(0.3, 1.5)));
        rows.push_back({cdur, erlangs * 1800 / cdur, 1800, log_uniform(10, 3e5), log_uniform(0.5, 7200), agts});
    }
    for (const Row& r : rows)
        for (const char* family : {"NmkcPerf", "NmkcFracPerf", "NmkcShrkPerf", "ErlaPerf", "ErlaFracPerf", "ErlaShrkPerf"}) {
            const Values in = {{"CDUR", r.cdur}, {"CRTE", r.crte}, {"ITVL", r.itvl}, {"TLCE", r.tlce},
                               {"TGTM", r.tgtm}, {"AGTS", r.agts}, {"AGFR", r.agts + 0.37}, {"UMPH", 6}};
            const NamedFrame f = Call(family, in);
            if (f.code() != KELN_OK) continue;
            const auto& v = f.doubles();
            const std::string at = std::string(family) + " " + std::to_string(r.cdur) + " " + std::to_string(r.crte) +
                                   " " + std::to_string(r.itvl) + " " + std::to_string(r.tlce) + " " +
                                   std::to_string(r.tgtm) + " " + std::to_string(r.agts);
            EXPECT_LE(v.at("CIMD"), v.at("CSLV") + 1e-9) << at;
            EXPECT_LE(v.at("CSLV"), 100 - v.at("CABN") + 1e-9) << at;
        }
}

// Callers who wait for ever on agents who can carry the calls: the abandonment queue is Erlang C, whatever the
// record. Patience up to the largest double, agents from just above the traffic, whole and fractional (at a
// whole count, and a quarter agent on, where the fractional records once never returned).
TEST(Consistency, PatienceBeyondAnyWaitIsErlangC) {
    struct Row {
        double cdur, crte, itvl;
        int agts;
    };
    const Row rows[] = {{180, 200, 1800, 22},
                        {3.0243964631278257, 6952.536648501113, 1800, 12},
                        {180, 5000, 1800, 512},
                        {180, 300, 60, 901}};
    for (const Row& r : rows)
        for (const double tlce : {1e12, 1e15, 1e100, 1e300, DBL_MAX}) {
            const std::string at = std::to_string(r.crte) + " calls, " + std::to_string(r.agts) + " agents, patience " +
                                   std::to_string(tlce);
            Values in = Queue(r.cdur, r.crte, r.itvl, r.agts);
            in["TLCE"] = tlce;
            const NamedFrame erlang_c = Call("ElgcPerf", in);
            ASSERT_EQ(erlang_c.code(), KELN_OK) << at;
            for (const char* record : {"NmkcPerf", "NmkcFracPerf"}) {
                const NamedFrame f = Call(record, in);
                // Patience beyond the double range spreads the queue beyond every bound the sums keep.
                if (f.code() == KELN_ITERATIONS_EXCEEDED && tlce > 1e300) continue;
                ASSERT_EQ(f.code(), KELN_OK) << record << ", " << at;
                EXPECT_TRUE(Near(f.doubles().at("ATME"), erlang_c.doubles().at("ATME"), 1e-5)) << record << ", " << at;
                // The balking evaluation's state sum stops on a change of 1e-5, which leaves about 1e-5 / (1 - load
                // per agent) of it off: 1 % at 900 erlangs on 901 agents.
                const double load = r.cdur * r.crte / r.itvl / r.agts;
                EXPECT_NEAR(f.doubles().at("CSLV"), erlang_c.doubles().at("CSLV"), 0.01 + 1e-3 / (1 - load))
                    << record << ", " << at;
                EXPECT_LT(f.doubles().at("CABN"), 0.01) << record << ", " << at;
            }
            // The exact model's records are Erlang C's but for what the patience still takes away: a share of
            // the order of the waits (a few call durations near the agents' capacity) over the patience.
            if (tlce <= 1e15)
                for (const char* record : {"ErlaPerf", "ErlaFracPerf"}) {
                    const NamedFrame f = Call(record, in);
                    ASSERT_EQ(f.code(), KELN_OK) << record << ", " << at;
                    const double atme = erlang_c.doubles().at("ATME"), away = (atme + r.cdur) / tlce;
                    for (const char* share : {"CIMD", "CSLV"})
                        EXPECT_NEAR(f.doubles().at(share), erlang_c.doubles().at(share), 1e-9 + 1e6 * away)
                            << record << ", " << share << ", " << at;
                    EXPECT_TRUE(Near(f.doubles().at("ATME"), atme, 1e-9 + 1e4 * away)) << record << ", " << at;
                    EXPECT_LT(f.doubles().at("CABN"), 1e6 * away + 1e-12) << record << ", " << at;
                }
            in["AGFR"] = r.agts + 0.25;
            for (const char* measure : {"NmkcFracAtme", "NmkcFracAbnd", "NmkcFracSlvl", "ErlaFracAtme", "ErlaFracAbnd",
                                        "ErlaFracSlvl"}) {
                const double v = Call(measure, in).result();
                // The exact model's patience over the call duration at the edge of the double range: a fault,
                // as a code.
                EXPECT_TRUE(std::isfinite(v) && (v >= 0 || v == -KELN_ITERATIONS_EXCEEDED ||
                                                 (v == -KELN_INTERNAL_ERROR && tlce / r.cdur > 1e200)))
                    << measure << ", " << at << ": " << v;
            }
        }
}

// A target that no agents meet already: all calls lost allowed, or none answered in time asked. The limited
// queue's searches start at no agents; so do their fractional and shrinkage forms.
TEST(Consistency, TargetsMetWithoutAgentsNeedNone) {
    struct Row {
        const char* name;
        double tgls, tgpc;
    };
    const Row rows[] = {{"LqszAgtsLoss", 100, 0},     {"LqszAgtsSlvl", 0, 0},     {"LqszFracAgtsLoss", 100, 0},
                        {"LqszFracAgtsSlvl", 0, 0}, {"LqszShrkAgtsLoss", 100, 0}, {"LqszShrkAgtsSlvl", 0, 0}};
    for (const Row& row : rows) {
        Values in = Queue(180, 200, 1800, 0);
        in["TGLS"] = row.tgls, in["TGPC"] = row.tgpc, in["UMPH"] = 6;
        const NamedFrame f = Call(row.name, in);
        EXPECT_EQ(f.result(), 0) << row.name;
        EXPECT_EQ(f.code(), KELN_OK) << row.name;
    }
    // Just short of it, one agent.
    Values in = Queue(180, 200, 1800, 0);
    in["TGLS"] = 99.99;
    EXPECT_EQ(Call("LqszAgtsLoss", in).result(), 1);
}

}  // namespace
