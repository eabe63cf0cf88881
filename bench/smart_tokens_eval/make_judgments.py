# How the verdicts of judgments.tsv were written: one verdict per phrase and alternative,
# with a passage/token/alternative entry where the place decides. Run after run.sh.
import csv,sys
V={}
def j(keys, verdict, note=""):
    for k in keys.split(";"):
        V[k.strip()]=(verdict,note)
# (matched|alternative) or passage/token/alternative for one place
j("every year|annually;every year|yearly;every year|each year","ok")
j("a few|a couple of;a couple of|a few","ok")
j("end up|finish up;end up|wind up","ok")
j("end up|land up;end up|fetch up","rare","dated British")
j("01/3/finish","sense","finish killing: stop killing");j("09/9/finish","fit","finish in a landfill")
j("and then|then","fit","then without a comma joins two commands badly");j("and then|and so","sense")
j("make sure|make a point","fit","make a point the container has...")
j("look for|search","fit","search a mix: look through it");j("look for|seek","ok")
j("tomato plant|tomato","sense","the fruit, not the plant");j("tomato plant|love apple","rare","archaic")
j("two weeks|fortnight","ok");j("dry out|dry","ok")
j("step in|intervene;step in|interfere","pos","a step in your life is a noun")
j("finish line|finishing line","ok")
j("at least|leastways;at least|leastwise","rare");j("at least|at any rate","sense","a minimum")
j("a little|a bit;a bit|a little","ok");j("a little|a trifle;a bit|a trifle","rare","dated")
j("04/8/a bit","fit","a bit bit");j("07/3/a little","fit","with a little of trepidation")
j("all at once|all together","sense","at one go, not in company")
j("get started|get cracking;get started|get going;get started|get moving;get started|get rolling","ok")
j("get started|bestir oneself;get started|get weaving","rare")
j("green light|go-ahead","ok")
j("04/6/don","fit","what you should don your feet");j("04/7/don","ok")
j("and so on|and so forth;and so on|etcetera","ok")
j("go to|attend","sense","motion or future, not attendance")
j("ask for|invite","sense","request a rain check")
j("get in|enter;get in|go in","ok");j("get in|come in;get in|get into;get in|go into","fit","no object follows");j("get in|move into","sense")
j("get out|exit;get out|go out","ok")
j("only when|only if","ok");j("think of|remember","sense","regard coupons as")
j("out to|bent;out to|bent on;out to|dead set","fit","sent bent get consumers")
j("grocery store|grocery;grocery store|food market;grocery stores|food markets","ok")
j("stick to|hold fast","fit","hold fast their budget");j("stick to|bond;stick to|bind","sense")
j("fixed cost|fixed charge","ok");j("fixed cost|fixed costs","pos","plural after a")
j("cut back|flash back","sense")
j("on the road|on tour","sense","a business trip is not a tour")
j("parking lot|car park;parking lot|parking area","ok")
j("desk clerk|hotel desk clerk;desk clerk|hotel clerk","ok")
j("to it|thereto","rare","formal");j("to it|to that","fit","more to that than that")
j("railway station|railroad station;railway station|train station;railway station|train depot","ok")
j("railway station|railroad terminal","sense","a terminal is an end station")
j("easy chair|lounge chair","article","an lounge chair");j("easy chair|overstuffed chair","ok")
j("live in|sleep in","sense")
j("check out|check;check out|look into","ok");j("check out|check up on;check out|check over","fit");j("check out|suss out","rare");j("check out|check into","sense","a hotel")
j("come with|attach to","sense");j("come with|accompany;come with|go with","ok")
j("in the air|in everyone's thoughts","sense")
j("make for|wreak","sense")
j("staff member|staffer;community center|civic center;council member|councillor","ok")
j("make it|survive;make it|pull through;make it|pull round","sense","make it easier")
j("long time|years","pos","such a years")
j("baking soda|bicarbonate of soda;baking soda|sodium bicarbonate","ok")
j("baking soda|sodium hydrogen carbonate;baking soda|saleratus","rare")
j("depending on|contingent","fit","contingent your oven")
for a in "contingent on;contingent upon;dependent on;dependant on;dependent upon;dependant upon".split(";"):
    j("depending on|"+a,"ok")
for a in "approximately;about;close to;just about;some;roughly;more or less".split(";"):
    j("or so|"+a,"sense","or so Lynn informs us: so she says")
for a in "actuate;trigger;activate;spark off;spark;trigger off;touch off".split(";"):
    j("set off|"+a,"sense","set off on the bikes: departed")
j("fishing boat|fishing smack","rare","dated");j("fishing boat|fishing vessel","ok")
j("low tide|low water","ok");j("get up|stand up","sense","rise from bed");j("for a while|awhile","ok")
j("back up|support","sense","walk back up the road")
j("primary school|grade school;primary school|elementary school","ok");j("primary school|grammar school","sense","a selective secondary school in Britain")
j("main road|highway","ok")
j("hire car|car rental","fit","have a car rental");j("hire car|rent-a-car","ok");j("hire car|self-drive","pos","an adjective");j("hire car|u-drive;hire car|you-drive","rare")
j("pushed out|thrust out","ok");j("move up|rise","fit","rise to a pot")
j("shopping at|frequenting","ok");j("fell asleep|dropped off","ok");j("woke up|awakened","ok")
j("coat hangers|clothes hangers;coat hangers|dress hangers","ok")
j("together with|collectively","fit","collectively hand mixer")
j("en route|on the way","ok")
j("passing by|going past;passing by|going by","ok")
INFLECTED={"pushed out","grocery stores","shopping at","fell asleep","woke up","coat hangers"}
out=csv.writer(sys.stdout,delimiter="\t",lineterminator="\n")
out.writerow(["db","passage","token","matched","alternative","verdict","inflected","note"])
missing=0
for db in ("old","new"):
    rows=list(csv.reader(open(f"tokens-{db}.tsv"),delimiter="\t"))[1:]
    for r in rows:
        _,p,t,m,a,ctx=r
        key=f"{m.lower()}|{a.lower()}"
        v=V.get(f"{p}/{t}/{a}") or V.get(key)
        if not v: print("MISSING",db,p,t,m,a,ctx,file=sys.stderr); missing+=1; v=("?","")
        out.writerow([db,p,t,m,a,v[0],"inflected" if m.lower() in INFLECTED else "",v[1]])
sys.exit(1 if missing else 0)
